// The engine's console: it keeps the console variables that modules register with it.
#pragma once

#include "engine/sdk/convar.h"

#define VENGINE_CVAR_INTERFACE_VERSION "VEngineCvar002"

class ICvar {
public:
    // Takes that very object into the console; values set there are set on it.
    virtual void RegisterConCommandBase(ConCommandBase* variable) = 0;

protected:
    ~ICvar() = default;
};
