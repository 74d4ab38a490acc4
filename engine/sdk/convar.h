// Console variables and the machinery that hands a library's variables to the engine.
//
// Every ConCommandBase a library constructs is linked into that library's list, newest
// first. Once the library knows an accessor (ConCommandBaseMgr::OneTimeInit), each listed
// variable is handed to it once. The engine then calls the variable's virtual operations
// directly, so values set at the console land in the library's own object.
#pragma once

// The engine's mark for a console variable that belongs to a plug-in.
#define FCVAR_PLUGIN 0x40000
// A variable that must never be read as a text.
#define FCVAR_NEVER_AS_STRING 0x1000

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
    ConCommandBase(const char* name, const char* help_text, int flags);
    ConCommandBase(const ConCommandBase&) = delete;
    ConCommandBase& operator=(const ConCommandBase&) = delete;
    virtual ~ConCommandBase();

    virtual bool IsCommand() const { return false; }
    virtual const char* GetName() const { return m_pszName; }
    virtual const char* GetHelpText() const { return m_pszHelpString; }
    virtual int GetFlags() const { return m_nFlags; }
    virtual void AddFlags(int flags) { m_nFlags |= flags; }
    virtual bool IsRegistered() const { return m_bRegistered; }

    ConCommandBase* GetNext() const { return m_pNext; }
    void SetNext(ConCommandBase* next) { m_pNext = next; }

    // Head of this library's list of not yet registered bases; the newest first.
    static ConCommandBase* s_pConCommandBases;
    // The accessor recorded by ConCommandBaseMgr::OneTimeInit; null until then.
    static IConCommandBaseAccessor* s_pAccessor;

private:
    friend class ConCommandBaseMgr;

    const char* m_pszName;
    const char* m_pszHelpString;
    int m_nFlags;
    bool m_bRegistered = false;
    ConCommandBase* m_pNext;
};

class ConVar : public ConCommandBase {
public:
    // Takes name, default and help text as texts that outlive the variable (literals).
    ConVar(const char* name, const char* default_value, int flags, const char* help_text);
    ~ConVar() override;

    virtual const char* GetDefault() const { return m_pszDefaultValue; }

    // Stores a copy of value (null counts as empty) and works out its integer reading.
    virtual void SetValue(const char* value);

    // Text reading: the current text, "" when there is none, or "FCVAR_NEVER_AS_STRING"
    // when the variable carries that flag. Valid until the value is next set.
    virtual const char* GetString() const;

    // Integer reading: the number at the start of the text with any fraction cut off toward
    // zero, 0 for a text that holds no number; saturated to the 32-bit range.
    virtual int GetInt() const { return m_nValue; }

private:
    const char* m_pszDefaultValue;
    char* m_pszString = nullptr;
    int m_nValue = 0;
};

class ConCommandBaseMgr {
public:
    // Records the accessor and hands it every listed base not yet registered, newest first,
    // each exactly once.
    static void OneTimeInit(IConCommandBaseAccessor* accessor);
};
