// The library's static objects, defined in one place because their order matters: the
// console variables first, then the plug-in object, then the registry entry that hands the
// object to the engine. Unloading destroys them in reverse: the plug-in object before the
// variables, the last variable first.
#include "plugin/convars.h"
#include "plugin/quellor_plugin.h"

#define QL_CONVAR(object, name, default_value, help_text) \
    ConVar object(name, default_value, 0, help_text);
#include "plugin/convar_table.h"
#undef QL_CONVAR

CQuellorPlugin g_EmtpyServerPlugin;

namespace {

void* CreatePluginObject() { return static_cast<IServerPluginCallbacks*>(&g_EmtpyServerPlugin); }

InterfaceReg s_PluginRegistration(CreatePluginObject, INTERFACEVERSION_ISERVERPLUGINCALLBACKS);

}  // namespace
