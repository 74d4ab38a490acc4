// The plug-in's console variables and their registration with the engine.
#pragma once

#include "engine/sdk/convar.h"
#include "engine/sdk/interface.h"

#define QL_CONVAR(object, name, default_value, help_text) extern ConVar object;
#include "plugin/convar_table.h"
#undef QL_CONVAR

// Hands each variable of the library to the engine's console.
class CPluginConVarAccessor : public IConCommandBaseAccessor {
public:
    bool RegisterConCommandBase(ConCommandBase* variable) override;
};

extern CPluginConVarAccessor g_ConVarAccessor;

// Binds the engine's console through engine_factory and registers every variable with it;
// without that interface nothing is registered and the defaults stay in force.
void InitCVars(CreateInterfaceFn engine_factory);
