// The stand-in vstdlib's console interface, as GetCVarIF hands it to every module's variable
// code: it passes each change notice on to the hook and reports a call through any other slot.
#include "engine/vstdlib/cvar.h"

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

}  // namespace

extern "C" {

ICvar* GetCVarIF() { return &g_console; }

void SetConsoleHooks(ChangeNoticeHook notice, StrayConsoleCallHook stray) {
    g_notice = notice;
    g_stray = stray;
}
}
