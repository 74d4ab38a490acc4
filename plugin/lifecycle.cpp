// The engine's lifecycle callbacks and the binding of the engine interfaces.
#include "announcer/level_start.h"
#include "engine/tier0/dbg.h"
#include "plugin/convars.h"
#include "plugin/engine_interfaces.h"
#include "plugin/quellor_plugin.h"

// Binds the engine interfaces at load and ties the game-event subscription to the running level.
// Load fills the pointers below, which other code shares as globals. LevelInit then subscribes the
// plug-in object and resets the streaks, ServerActivate passes on the edict list and client limit,
// and LevelShutdown ends both the subscription and that activation. Unload unsubscribes as well,
// which covers an unload in the middle of a level.
IPlayerInfoManager* playerinfomanager = nullptr;
IVEngineServer* engine = nullptr;
IGameEventManager* gameeventmanager = nullptr;
IServerPluginHelpers* helpers = nullptr;
void* filesystem = nullptr;
void* enginetrace = nullptr;
void* randomStr = nullptr;

namespace {

template <typename Interface>
bool Bind(CreateInterfaceFn factory, const char* version, Interface*& slot) {
    // The factory returns an untyped pointer, so the compiler cannot check that version belongs to
    // Interface; the caller must pair them correctly. The slot is written even on failure, so a
    // missing interface leaves it null.
    slot = static_cast<Interface*>(factory(version, nullptr));
    return slot != nullptr;
}

// Without an event manager (a failed Load) there is nothing to subscribe with.
void StopListening(CQuellorPlugin* plugin) {
    if (gameeventmanager) gameeventmanager->RemoveListener(plugin);
}

}  // namespace

CQuellorPlugin::CQuellorPlugin() : i_CommandClient(0) {}

CQuellorPlugin::~CQuellorPlugin() = default;

bool CQuellorPlugin::Load(CreateInterfaceFn engine_factory,
                          CreateInterfaceFn game_server_factory) noexcept {
    // This interface comes from the game server's factory and is optional: playerinfomanager can
    // still be null after a successful load.
    if (!Bind(game_server_factory, INTERFACEVERSION_PLAYERINFOMANAGER, playerinfomanager)) {
        Warning("Unable to load playerinfomanager, ignoring\n");
    }

    // In this order; the first that is missing fails the load and nothing after it is asked.
    if (!Bind(engine_factory, INTERFACEVERSION_VENGINESERVER, engine) ||
        !Bind(engine_factory, INTERFACEVERSION_GAMEEVENTSMANAGER, gameeventmanager) ||
        !Bind(engine_factory, FILESYSTEM_INTERFACE_VERSION, filesystem) ||
        !Bind(engine_factory, INTERFACEVERSION_ISERVERPLUGINHELPERS, helpers) ||
        !Bind(engine_factory, INTERFACEVERSION_ENGINETRACE_SERVER, enginetrace) ||
        !Bind(engine_factory, VENGINE_SERVER_RANDOM_INTERFACE_VERSION, randomStr)) {
        // Slots bound before the failing one keep their values. If helpers is missing, for
        // example, engine, gameeventmanager and filesystem are already set, so a non-null pointer
        // does not prove that Load succeeded.
        return false;
    }

    // Runs after the required bindings, so a failed load registers no variables. It reports no
    // result: a missing console interface does not fail the load.
    InitCVars(engine_factory);
    Msg("Quellor V0.2b Alpha 1 By Vexmire\n");
    return true;
}

void CQuellorPlugin::Unload() noexcept { StopListening(this); }

void CQuellorPlugin::Pause() noexcept {}

void CQuellorPlugin::UnPause() noexcept {}

const char* CQuellorPlugin::GetPluginDescription() noexcept {
    return "Quellor V0.2 Alpha 1, by Vexmire";
}

void CQuellorPlugin::LevelInit(const char* /*map_name*/) noexcept {
    if (gameeventmanager) gameeventmanager->AddListener(this, true);
    ResetStreaksForLevel();
}

void CQuellorPlugin::ServerActivate(edict_t* edict_list, int /*edict_count*/,
                                    int client_max) noexcept {
    CaptureServerActivation(edict_list, client_max);
}

void CQuellorPlugin::GameFrame(bool /*simulating*/) noexcept {}

void CQuellorPlugin::LevelShutdown() noexcept {
    StopListening(this);
    ForgetServerActivation();
}

void CQuellorPlugin::ClientActive(edict_t* /*entity*/) noexcept {}

void CQuellorPlugin::ClientDisconnect(edict_t* /*entity*/) noexcept {}

void CQuellorPlugin::ClientPutInServer(edict_t* /*entity*/, const char* /*player_name*/) noexcept {}

void CQuellorPlugin::SetCommandClient(int index) noexcept { i_CommandClient = index; }

int CQuellorPlugin::GetCommandIndex() { return i_CommandClient; }

void CQuellorPlugin::ClientSettingsChanged(edict_t* /*entity*/) noexcept {}

PLUGIN_RESULT CQuellorPlugin::ClientConnect(bool* /*allow_connect*/, edict_t* /*entity*/,
                                            const char* /*name*/, const char* /*address*/,
                                            char* /*reject*/, int /*max_reject_len*/) noexcept {
    return PLUGIN_CONTINUE;
}

PLUGIN_RESULT CQuellorPlugin::ClientCommand(edict_t* /*entity*/) noexcept {
    return PLUGIN_CONTINUE;
}

PLUGIN_RESULT CQuellorPlugin::NetworkIDValidated(const char* /*user_name*/,
                                                 const char* /*network_id*/) noexcept {
    return PLUGIN_CONTINUE;
}
