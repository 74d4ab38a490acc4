// ConVar storage and the one-time registration walk.
#include "engine/sdk/convar.h"

#include <cstring>

#include "engine/sdk/numbers.h"

ConCommandBase* ConCommandBase::s_pConCommandBases = nullptr;
IConCommandBaseAccessor* ConCommandBase::s_pAccessor = nullptr;

ConCommandBase::ConCommandBase(const char* name, const char* help_text, int flags)
    : m_pszName(name ? name : ""),
      m_pszHelpString(help_text ? help_text : ""),
      m_nFlags(flags),
      m_pNext(s_pConCommandBases) {
    s_pConCommandBases = this;
}

ConCommandBase::~ConCommandBase() = default;

ConVar::ConVar(const char* name, const char* default_value, int flags, const char* help_text)
    : ConCommandBase(name, help_text, flags),
      m_pszDefaultValue(default_value ? default_value : "") {
    ConVar::SetValue(m_pszDefaultValue);
}

ConVar::~ConVar() { delete[] m_pszString; }

void ConVar::SetValue(const char* value) {
    if (!value) value = "";
    // Copy before releasing: value may be the current text itself.
    const size_t length = std::strlen(value);
    char* copy = new char[length + 1];
    std::memcpy(copy, value, length + 1);
    delete[] m_pszString;
    m_pszString = copy;
    m_nValue = ReadLeadingNumberTruncated(m_pszString);
}

const char* ConVar::GetString() const {
    if (GetFlags() & FCVAR_NEVER_AS_STRING) return "FCVAR_NEVER_AS_STRING";
    return m_pszString ? m_pszString : "";
}

void ConCommandBaseMgr::OneTimeInit(IConCommandBaseAccessor* accessor) {
    ConCommandBase::s_pAccessor = accessor;
    ConCommandBase* base = ConCommandBase::s_pConCommandBases;
    while (base) {
        // The accessor clears the link, so take the successor first.
        ConCommandBase* next = base->GetNext();
        if (!base->m_bRegistered) {
            accessor->RegisterConCommandBase(base);
            base->m_bRegistered = true;
        }
        base = next;
    }
    // Every base has left the list.
    ConCommandBase::s_pConCommandBases = nullptr;
}
