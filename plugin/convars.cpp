// Registration of the console variables with the engine's console.
#include "plugin/convars.h"

#include "plugin/engine_interfaces.h"

// InitCVars sets this pointer before it calls OneTimeInit, because registration runs through the
// accessor, which uses the pointer without a null test and would crash if the order were reversed.
ICvarV02* s_pCVar = nullptr;

CPluginConVarAccessor g_ConVarAccessor;

bool CPluginConVarAccessor::RegisterConCommandBase(ConCommandBase* variable) {
    variable->AddFlags(FCVAR_PLUGIN);
    variable->SetNext(nullptr);
    s_pCVar->RegisterConCommandBase(variable);
    return true;
}

void InitCVars(CreateInterfaceFn engine_factory) {
    s_pCVar = static_cast<ICvarV02*>(engine_factory(VENGINE_CVAR_INTERFACE_VERSION, nullptr));
    if (!s_pCVar) return;
    ConCommandBaseMgr::OneTimeInit(&g_ConVarAccessor);
}
