// Console variables and the machinery that hands a library's variables to the engine.
//
// Every ConCommandBase a library constructs is linked into that library's list, newest
// first. Once the library knows an accessor (ConCommandBaseMgr::OneTimeInit), each listed
// variable is handed to it once. The engine's console then keeps the object itself: it
// reads the fields directly (the link, the flags, the parent's value) and sets values
// through the virtual operations, so layout and slot order are the engine's: 24 bytes for a
// ConCommandBase and 68 for a ConVar on 32-bit builds, and no C++ library type inside.
#pragma once

#include <cstddef>

#include "engine/platform.h"

// The engine's mark for a console variable that belongs to a plug-in.
#define FCVAR_PLUGIN 0x40000
// A variable that must never be read as a text.
#define FCVAR_NEVER_AS_STRING 0x1000
// A base that is linked into no list.
#define FCVAR_UNREGISTERED 0x1
// A value never shown nor sent, only whether it is set (a password).
#define FCVAR_PROTECTED 0x20
// A server setting the clients follow.
#define FCVAR_REPLICATED 0x2000

class ConCommandBase;

// Receives each console variable of a library when the library registers them.
class IConCommandBaseAccessor {
public:
    virtual bool RegisterConCommandBase(ConCommandBase* variable) = 0;

protected:
    ~IConCommandBaseAccessor() = default;
};

class ConCommandBase {
public:
    ConCommandBase(const ConCommandBase&) = delete;
    ConCommandBase& operator=(const ConCommandBase&) = delete;

    QL_DESTRUCTOR_SLOTS
    virtual bool IsCommand() const noexcept;
    virtual bool IsBitSet(int flag) const noexcept;
    virtual void AddFlags(int flags) noexcept;
    virtual const char* GetName() const noexcept;
    virtual const char* GetHelpText() const noexcept;
    virtual bool IsRegistered() const noexcept;

    int GetFlags() const { return m_nFlags; }
    ConCommandBase* GetNext() const { return m_pNext; }
    void SetNext(ConCommandBase* next) { m_pNext = next; }

    // Head of this library's list of not yet registered bases; the newest first.
    static ConCommandBase* s_pConCommandBases;
    // The accessor recorded by ConCommandBaseMgr::OneTimeInit; null until then.
    static IConCommandBaseAccessor* s_pAccessor;

protected:
    ConCommandBase() = default;
    ~ConCommandBase() = default;
    // Takes name and help text as texts that outlive the base (literals), links the base into
    // this library's list unless flags hold FCVAR_UNREGISTERED, and registers it at once when
    // the library already has an accessor.
    virtual void Create(const char* name, const char* help_text, int flags) noexcept;
    // Hands the base to the accessor, once.
    virtual void Init() noexcept;

private:
    friend class ConCommandBaseMgr;

    ConCommandBase* m_pNext = nullptr;
    bool m_bRegistered = false;
    const char* m_pszName = "";
    const char* m_pszHelpString = "";
    int m_nFlags = 0;
};

class ConVar : public ConCommandBase {
public:
    // Called after the value changed, with the text it had before.
    typedef void (*FnChangeCallback)(ConVar* variable, const char* old_value);

    // Takes name, default and help text as texts that outlive the variable (literals).
    ConVar(const char* name, const char* default_value, int flags, const char* help_text);
    // Releases the variable's copy of its text.
    ~ConVar();

    // The parent's answers: several modules may declare one variable, and the engine may
    // point every copy at the first one registered (m_pParent), whose fields then count.
    bool IsCommand() const noexcept override;
    bool IsBitSet(int flag) const noexcept override;
    void AddFlags(int flags) noexcept override;
    const char* GetName() const noexcept override;
    const char* GetHelpText() const noexcept override;
    bool IsRegistered() const noexcept override;

    // Sets the parent's value.
    QL_OVERLOADS_3((virtual void SetValue(const char* value) noexcept;),
                   (virtual void SetValue(float value) noexcept;),
                   (virtual void SetValue(int value) noexcept;))

    // Integer reading: the number at the start of the text with any fraction cut off toward
    // zero, 0 for a text that holds no number; saturated to the 32-bit range.
    int GetInt() const { return m_pParent->m_nValue; }
    float GetFloat() const { return m_pParent->m_fValue; }
    // Text reading: the current text, "" when there is none, or "FCVAR_NEVER_AS_STRING"
    // when the variable carries that flag. Valid until the value is next set.
    const char* GetString() const;
    const char* GetDefault() const { return m_pParent->m_pszDefaultValue; }

protected:
    // A text value: its number, then the text itself unless the variable never holds one.
    virtual void InternalSetValue(const char* value) noexcept;
    virtual void InternalSetFloatValue(float value) noexcept;
    virtual void InternalSetIntValue(int value) noexcept;
    // Applies the variable's bounds; true when value had to change.
    virtual bool ClampValue(float& value) noexcept;
    // Stores a copy of text and tells the change callback.
    virtual void ChangeStringValue(const char* text) noexcept;
    using ConCommandBase::Create;
    virtual void Create(const char* name, const char* default_value, int flags,
                        const char* help_text, bool has_min, float min, bool has_max, float max,
                        FnChangeCallback callback) noexcept;

private:
    // Stores the numbers and, unless the variable never holds a text, the text.
    void Assign(float number, int integer, const char* text);
    // Room for size bytes of text; false when there is no memory, and then nothing changed.
    bool Reserve(size_t size);
    // Copies text in; false without memory.
    bool StoreText(const char* text);
    // A heap copy of text, or null.
    static char* CopyOf(const char* text);

    ConVar* m_pParent = this;
    const char* m_pszDefaultValue = "";
    char* m_pszString = nullptr;
    // Bytes allocated for m_pszString, its terminating zero included.
    int m_StringLength = 0;
    float m_fValue = 0.0f;
    int m_nValue = 0;
    bool m_bHasMin = false;
    float m_fMinVal = 0.0f;
    bool m_bHasMax = false;
    float m_fMaxVal = 0.0f;
    FnChangeCallback m_fnChangeCallback = nullptr;
};

class ConCommandBaseMgr {
public:
    // Records the accessor and hands it every listed base not yet registered, newest first,
    // each exactly once.
    static void OneTimeInit(IConCommandBaseAccessor* accessor);
};
