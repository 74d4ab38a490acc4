// The stand-in vstdlib's console interface, as GetCVarIF hands it to every module's variable
// code: it passes each change notice on to the hook and reports a call through any other slot.
#include "engine/vstdlib/cvar.h"

#include <cstring>

#include "engine/tier0/icommandline.h"
#include "host/standin/slots.h"
#include "host/standin/vstdlib/console_hooks.h"

namespace {

ChangeNoticeHook g_notice = nullptr;
StrayConsoleCallHook g_stray = nullptr;

using FindMutable = ConVar* (ICvar::*)(const char*);
using FindConst = const ConVar* (ICvar::*)(const char*) const;

template <typename Method>
void Stray(Method method, const char* name) {
    if (g_stray) g_stray("ICvar", standin::SlotOf(method), name);
}

class CDefaultCvar final : public ICvar {
public:
    void CallGlobalChangeCallback(ConVar* variable, const char* old_value) override {
        if (g_notice) g_notice(variable, old_value);
    }

private:
    bool Connect(CreateInterfaceFn /*factory*/) override {
        Stray(&ICvar::Connect, "Connect");
        return false;
    }
    void Disconnect() override { Stray(&ICvar::Disconnect, "Disconnect"); }
    void* QueryInterface(const char* /*name*/) override {
        Stray(&ICvar::QueryInterface, "QueryInterface");
        return nullptr;
    }
    int Init() override {
        Stray(&ICvar::Init, "Init");
        return 0;
    }
    void Shutdown() override { Stray(&ICvar::Shutdown, "Shutdown"); }
    void RegisterConCommandBase(ConCommandBase* /*variable*/) override {
        Stray(&ICvar::RegisterConCommandBase, "RegisterConCommandBase");
    }
    const char* GetCommandLineValue(const char* /*name*/) override {
        Stray(&ICvar::GetCommandLineValue, "GetCommandLineValue");
        return nullptr;
    }
    ConVar* FindVar(const char* /*name*/) override {
        Stray(static_cast<FindMutable>(&ICvar::FindVar), "FindVar");
        return nullptr;
    }
    const ConVar* FindVar(const char* /*name*/) const override {
        Stray(static_cast<FindConst>(&ICvar::FindVar), "FindVar const");
        return nullptr;
    }
    ConCommandBase* GetCommands() override {
        Stray(&ICvar::GetCommands, "GetCommands");
        return nullptr;
    }
    void UnlinkVariables(int /*flag*/) override {
        Stray(&ICvar::UnlinkVariables, "UnlinkVariables");
    }
    void InstallGlobalChangeCallback(ConVar::FnChangeCallback /*callback*/) override {
        Stray(&ICvar::InstallGlobalChangeCallback, "InstallGlobalChangeCallback");
    }
};

CDefaultCvar g_console;
ICvar* g_set_console = nullptr;

}  // namespace

extern "C" {

// The console as the server's own vstdlib shares it with every module: set by SetCVarIF.
QL_DLL_EXPORT ICvar* pCV = &g_console;

ICvar* GetCVarIF() { return g_set_console ? g_set_console : &g_console; }
QL_DLL_EXPORT void SetCVarIF(ICvar* console) {
    g_set_console = console;
    pCV = GetCVarIF();
}

// vstdlib's own interfaces: the console's current one.
QL_DLL_EXPORT void* CreateInterface(const char* name, int* return_code) {
    void* given = name && std::strcmp(name, "VEngineCvar003") == 0 ? GetCVarIF() : nullptr;
    if (return_code) *return_code = given ? 0 : 1;
    return given;
}
QL_DLL_EXPORT CreateInterfaceFn VStdLib_GetICVarFactory() { return &CreateInterface; }
QL_DLL_EXPORT ICommandLine* CommandLine() { return CommandLine_Tier0(); }

void SetConsoleHooks(ChangeNoticeHook notice, StrayConsoleCallHook stray) {
    g_notice = notice;
    g_stray = stray;
}
}
