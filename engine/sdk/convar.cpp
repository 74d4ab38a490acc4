// ConVar storage and the one-time registration walk.
#include "engine/sdk/convar.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/vstdlib/cvar.h"
#include "util/numbers.h"

ConCommandBase* ConCommandBase::s_pConCommandBases = nullptr;
IConCommandBaseAccessor* ConCommandBase::s_pAccessor = nullptr;

// --- ConCommandBase ---------------------------------------------------------------------------

void ConCommandBase::Create(const char* name, const char* help_text, int flags) noexcept {
    m_bRegistered = false;
    m_pszName = name ? name : "";
    m_pszHelpString = help_text ? help_text : "";
    m_nFlags = flags;
    if (m_nFlags & FCVAR_UNREGISTERED) {
        m_pNext = nullptr;
    } else {
        m_pNext = s_pConCommandBases;
        s_pConCommandBases = this;
    }
    if (s_pAccessor) Init();
}

void ConCommandBase::Init() noexcept {
    if (!s_pAccessor || m_bRegistered) return;
    s_pAccessor->RegisterConCommandBase(this);
    m_bRegistered = true;
}

bool ConCommandBase::IsCommand() const noexcept { return true; }
bool ConCommandBase::IsBitSet(int flag) const noexcept { return (m_nFlags & flag) != 0; }
void ConCommandBase::AddFlags(int flags) noexcept { m_nFlags |= flags; }
const char* ConCommandBase::GetName() const noexcept { return m_pszName; }
const char* ConCommandBase::GetHelpText() const noexcept { return m_pszHelpString; }
bool ConCommandBase::IsRegistered() const noexcept { return m_bRegistered; }

void ConCommandBaseMgr::OneTimeInit(IConCommandBaseAccessor* accessor) {
    ConCommandBase::s_pAccessor = accessor;
    ConCommandBase* base = ConCommandBase::s_pConCommandBases;
    while (base) {
        // The accessor clears the link, so take the successor first.
        ConCommandBase* next = base->GetNext();
        base->Init();
        base = next;
    }
    // Every base has left the list.
    ConCommandBase::s_pConCommandBases = nullptr;
}

// --- ConVar -----------------------------------------------------------------------------------

ConVar::ConVar(const char* name, const char* default_value, int flags, const char* help_text) {
    Create(name, default_value, flags, help_text, false, 0.0f, false, 0.0f, nullptr);
}

// The engine may hold the object past its destruction (it withdraws the library's
// variables in its own time): it finds no text rather than freed memory. To the compiler a
// store into an object whose life is ending is dead, so these go through volatile.
ConVar::~ConVar() {
    delete[] m_pszString;
    *static_cast<char* volatile*>(&m_pszString) = nullptr;
    *static_cast<volatile int*>(&m_StringLength) = 0;
}

void ConVar::Create(const char* name, const char* default_value, int flags, const char* help_text,
                    bool has_min, float min, bool has_max, float max,
                    FnChangeCallback callback) noexcept {
    m_pParent = this;
    m_pszDefaultValue = default_value ? default_value : "";
    m_bHasMin = has_min;
    m_fMinVal = min;
    m_bHasMax = has_max;
    m_fMaxVal = max;
    m_fnChangeCallback = callback;
    // The default is the first value, not a change: nobody is told of it.
    StoreText(m_pszDefaultValue);
    m_fValue = static_cast<float>(std::strtod(m_pszDefaultValue, nullptr));
    m_nValue = ReadLeadingNumberTruncated(m_pszDefaultValue);
    ConCommandBase::Create(name, help_text, flags);
}

bool ConVar::IsCommand() const noexcept { return false; }
bool ConVar::IsBitSet(int flag) const noexcept { return (m_pParent->GetFlags() & flag) != 0; }
void ConVar::AddFlags(int flags) noexcept { m_pParent->ConCommandBase::AddFlags(flags); }
const char* ConVar::GetName() const noexcept { return m_pParent->ConCommandBase::GetName(); }
const char* ConVar::GetHelpText() const noexcept {
    return m_pParent->ConCommandBase::GetHelpText();
}
bool ConVar::IsRegistered() const noexcept { return m_pParent->ConCommandBase::IsRegistered(); }

void ConVar::SetValue(const char* value) noexcept { m_pParent->InternalSetValue(value); }
void ConVar::SetValue(float value) noexcept { m_pParent->InternalSetFloatValue(value); }
void ConVar::SetValue(int value) noexcept { m_pParent->InternalSetIntValue(value); }

const char* ConVar::GetString() const {
    if (GetFlags() & FCVAR_NEVER_AS_STRING) return "FCVAR_NEVER_AS_STRING";
    return m_pParent->m_pszString ? m_pParent->m_pszString : "";
}

void ConVar::InternalSetValue(const char* value) noexcept {
    if (!value) value = "";
    float number = static_cast<float>(std::strtod(value, nullptr));
    int integer = ReadLeadingNumberTruncated(value);
    char clamped[64];
    if (ClampValue(number)) {
        std::snprintf(clamped, sizeof(clamped), "%f", static_cast<double>(number));
        value = clamped;
        integer = TruncateToInt(number);
    }
    Assign(number, integer, value);
}

void ConVar::InternalSetFloatValue(float value) noexcept {
    if (value == m_fValue) return;
    ClampValue(value);
    char text[64];
    std::snprintf(text, sizeof(text), "%f", static_cast<double>(value));
    Assign(value, TruncateToInt(value), text);
}

void ConVar::InternalSetIntValue(int value) noexcept {
    if (value == m_nValue) return;
    float number = static_cast<float>(value);
    if (ClampValue(number)) value = TruncateToInt(number);
    char text[16];
    std::snprintf(text, sizeof(text), "%d", value);
    Assign(number, value, text);
}

bool ConVar::ClampValue(float& value) noexcept {
    if (m_bHasMin && value < m_fMinVal) {
        value = m_fMinVal;
        return true;
    }
    if (m_bHasMax && value > m_fMaxVal) {
        value = m_fMaxVal;
        return true;
    }
    return false;
}

void ConVar::ChangeStringValue(const char* text) noexcept {
    if (!text) text = "";
    // The text before the change, for the notices; without memory for it they are told "".
    char* old_text = CopyOf(m_pszString ? m_pszString : "");
    if (StoreText(text)) {
        const char* old_value = old_text ? old_text : "";
        if (m_fnChangeCallback) m_fnChangeCallback(this, old_value);
        if (ICvar* console = GetCVarIF()) console->CallGlobalChangeCallback(this, old_value);
    }
    delete[] old_text;
}

void ConVar::Assign(float number, int integer, const char* text) {
    const bool holds_text = !IsBitSet(FCVAR_NEVER_AS_STRING);
    // Room for the text first, so that without memory the old value stays whole.
    if (holds_text && !Reserve(std::strlen(text) + 1)) return;
    m_fValue = number;
    m_nValue = integer;
    if (holds_text) ChangeStringValue(text);
}

// A larger buffer keeps the text it replaces, which is still the variable's value.
bool ConVar::Reserve(size_t size) {
    if (size <= static_cast<size_t>(m_StringLength)) return true;
    if (size > static_cast<size_t>(INT32_MAX)) return false;
    char* grown = new (std::nothrow) char[size];
    if (!grown) return false;
    if (m_pszString) {
        std::memcpy(grown, m_pszString, static_cast<size_t>(m_StringLength));
    } else {
        grown[0] = '\0';
    }
    delete[] m_pszString;
    m_pszString = grown;
    m_StringLength = static_cast<int>(size);
    return true;
}

bool ConVar::StoreText(const char* text) {
    const size_t size = std::strlen(text) + 1;
    if (!Reserve(size)) return false;
    // text may be the current text, or a part of it.
    std::memmove(m_pszString, text, size);
    return true;
}

char* ConVar::CopyOf(const char* text) {
    const size_t size = std::strlen(text) + 1;
    char* copy = new (std::nothrow) char[size];
    if (copy) std::memcpy(copy, text, size);
    return copy;
}
