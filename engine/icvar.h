// The engine's console. Plug-ins register their variables through VEngineCvar002
// (ICvarV02), which the engine's factory hands out; vstdlib's GetCVarIF gives the console's
// current interface (ICvar), through which every module's variable code tells the console
// of each change.
#pragma once

#include "engine/platform.h"
#include "engine/sdk/convar.h"
#include "engine/sdk/interface.h"

#define VENGINE_CVAR_INTERFACE_VERSION "VEngineCvar002"
// The console's current interface (ICvar), which the engine hands out too.
#define VENGINE_CVAR_INTERFACE_VERSION_003 "VEngineCvar003"

class ICvarV02 {
public:
    // Takes that very object into the console; values set there are set on it.
    virtual void RegisterConCommandBase(ConCommandBase* variable) = 0;
    virtual const char* GetCommandLineValue(const char* name) = 0;
    QL_OVERLOADS_2((virtual ConVar * FindVar(const char* name) = 0;),
                   (virtual const ConVar* FindVar(const char* name) const = 0;))
    virtual ConCommandBase* GetCommands() = 0;

protected:
    ~ICvarV02() = default;
};

// 13 slots on both platforms. The plug-in calls only CallGlobalChangeCallback (slot 12);
// the five app-system slots in front are there for their places.
class ICvar {
public:
    virtual bool Connect(CreateInterfaceFn factory) = 0;
    virtual void Disconnect() = 0;
    virtual void* QueryInterface(const char* name) = 0;
    virtual int Init() = 0;
    virtual void Shutdown() = 0;

    virtual void RegisterConCommandBase(ConCommandBase* variable) = 0;
    virtual const char* GetCommandLineValue(const char* name) = 0;
    QL_OVERLOADS_2((virtual ConVar * FindVar(const char* name) = 0;),
                   (virtual const ConVar* FindVar(const char* name) const = 0;))
    virtual ConCommandBase* GetCommands() = 0;
    // Withdraws every registered base that carries one of the flag bits.
    virtual void UnlinkVariables(int flag) = 0;
    virtual void InstallGlobalChangeCallback(ConVar::FnChangeCallback callback) = 0;
    // Told by the variable's own code after its text changed, with the text it had before.
    virtual void CallGlobalChangeCallback(ConVar* variable, const char* old_value) = 0;

protected:
    ~ICvar() = default;
};
