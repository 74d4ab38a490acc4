// The engine's console (VEngineCvar002): it keeps the console variables that modules
// register with it.
#pragma once

#include "engine/platform.h"
#include "engine/sdk/convar.h"

#define VENGINE_CVAR_INTERFACE_VERSION "VEngineCvar002"

class ICvar {
public:
    // Takes that very object into the console; values set there are set on it.
    virtual void RegisterConCommandBase(ConCommandBase* variable) = 0;
    virtual const char* GetCommandLineValue(const char* name) = 0;
    QL_OVERLOADS_2((virtual ConVar * FindVar(const char* name) = 0;),
                   (virtual const ConVar* FindVar(const char* name) const = 0;))
    virtual ConCommandBase* GetCommands() = 0;

protected:
    ~ICvar() = default;
};
