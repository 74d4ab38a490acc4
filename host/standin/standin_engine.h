// The stand-in engine: offers a plug-in every engine interface it asks for, loads it the way
// the dedicated server does and drives its callbacks, and records what the plug-in does.
//
// One StandInEngine may exist at a time: the engine's factories and tier0's output hook
// are plain functions, which reach the current engine.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/eiface.h"
#include "engine/icvar.h"
#include "engine/igameevents.h"
#include "engine/iplayerinfo.h"
#include "engine/iserverplugin.h"
#include "host/standin/happenings.h"
#include "host/standin/shared_library.h"

namespace standin {

// A player-info record of one client slot.
class PlayerRecord final : public IPlayerInfo {
public:
    PlayerRecord(int userid, std::string name) : m_UserID(userid), m_Name(std::move(name)) {}
    const char* GetName() override { return m_Name.c_str(); }
    int GetUserID() override { return m_UserID; }
    bool IsConnected() override { return m_Connected; }

    void SetName(std::string name) { m_Name = std::move(name); }
    void SetConnected(bool connected) { m_Connected = connected; }

private:
    // Slots the plug-in never calls.
    const char* GetNetworkIDString() override;
    int GetTeamIndex() override;
    void ChangeTeam(int team) override;
    int GetFragCount() override;
    int GetDeathCount() override;
    int GetArmorValue() override;

    int m_UserID;
    std::string m_Name;
    bool m_Connected = true;
};

// The plug-in library that the build puts beside the running program.
std::string BuiltPluginPath();

// The keys of a game event as the console writes them: names and texts, in order.
using EventKeys = std::vector<std::pair<std::string, std::string>>;

// A game-event record named name whose keys hold the given texts, in order (names may
// repeat). The caller releases it with deleteThis.
KeyValues* MakeEvent(const std::string& name, const EventKeys& keys);

class StandInEngine final {
public:
    StandInEngine();
    StandInEngine(const StandInEngine&) = delete;
    StandInEngine& operator=(const StandInEngine&) = delete;
    ~StandInEngine();

    // The two factories handed to Load.
    static void* EngineFactory(const char* version, int* return_code);
    static void* GameServerFactory(const char* version, int* return_code);

    // --- Interfaces on offer -------------------------------------------------------------
    // Makes the factories answer null for version, as a server that lacks it.
    void Withhold(const std::string& version) { m_Withheld.insert(version); }
    void Provide(const std::string& version) { m_Withheld.erase(version); }

    // --- The plug-in ---------------------------------------------------------------------
    // Opens the library, obtains "ISERVERPLUGINCALLBACKS001" and calls Load. A plug-in whose
    // Load fails is unloaded at once (Unload, then the library is closed). When a level is
    // running, a loaded plug-in is brought into it (LevelInit, ServerActivate).
    bool LoadPlugin(const std::string& path);
    // Unload, then the plug-in's console variables are withdrawn, then the library closed.
    void UnloadPlugin();
    bool HasPlugin() const { return m_pPlugin != nullptr; }
    IServerPluginCallbacks* Plugin() const { return m_pPlugin; }
    const std::string& LoadError() const { return m_LoadError; }
    // Pause and UnPause, as the server's plugin_pause and plugin_unpause call them; false
    // (and no call) when no plug-in is loaded or it already is in that state. The engine
    // keeps driving a paused plug-in: its subscription to game events stays in force.
    bool PausePlugin();
    bool UnpausePlugin();
    bool PluginPaused() const { return m_Paused; }

    // --- Levels --------------------------------------------------------------------------
    // A level change as the server makes it: LevelShutdown when a level runs, LevelInit,
    // then ServerActivate with a fresh edict list of max_clients client slots.
    void ChangeLevel(const std::string& map_name, int max_clients);
    // The single callbacks, for driving the plug-in step by step.
    void LevelInit(const std::string& map_name);
    void ServerActivate(int max_clients);
    void LevelShutdown();
    bool LevelRunning() const { return m_LevelRunning; }
    int MaxClients() const { return m_MaxClients; }
    // The current edict list (entry 0 is no client slot); null before the first activation.
    edict_t* EdictList();

    // --- Players -------------------------------------------------------------------------
    // Gives slot a new, connected player-info record.
    void Connect(int slot, int userid, const std::string& name);
    // The record stays and reports itself not connected.
    void Disconnect(int slot);
    void Rename(int slot, const std::string& name);
    // Takes the slot's record away.
    void RemoveRecord(int slot);
    PlayerRecord* Record(int slot);

    // --- Events --------------------------------------------------------------------------
    // Hands event to every subscribed listener; the caller keeps the record.
    void FireEvent(KeyValues* event);
    // A record named name with text-valued keys in the order given.
    void FireEvent(const std::string& name, const EventKeys& keys);
    size_t ListenerCount() const { return m_Listeners.size(); }

    // --- Console -------------------------------------------------------------------------
    // The registered variable of that name (letter case ignored), or null.
    ConVar* FindVar(const std::string& name) const;
    // Sets a registered variable as the operator does at the console; false when unknown.
    bool SetVar(const std::string& name, const std::string& value);
    // The registered variables, in the order the console received them.
    const std::vector<ConCommandBase*>& Registered() const { return m_Registered; }

    // --- Random numbers ------------------------------------------------------------------
    void Seed(int seed);

    // --- What happened -------------------------------------------------------------------
    const std::vector<Happening>& Log() const { return m_Log; }
    void ClearLog() { m_Log.clear(); }
    // Every happening is also passed to the observer as it happens.
    void SetObserver(std::function<void(const Happening&)> observer) {
        m_Observer = std::move(observer);
    }
    // Without recording the engine still formats commands and reads records, as a real
    // one must, but keeps nothing: for measuring the plug-in alone.
    void SetRecording(bool recording) { m_Recording = recording; }

    // Client commands and messages the plug-in has sent, recorded or not.
    size_t CommandsSent() const { return m_CommandsSent; }
    size_t MessagesSent() const { return m_MessagesSent; }

    // Records of one kind, in order.
    template <typename Kind>
    std::vector<Kind> All() const {
        std::vector<Kind> found;
        for (const Happening& happening : m_Log) {
            if (const Kind* kind = std::get_if<Kind>(&happening)) found.push_back(*kind);
        }
        return found;
    }

    // --- Faults --------------------------------------------------------------------------
    // Engine faults recorded since the engine was made (also when not recording).
    size_t FaultCount() const { return m_FaultCount; }
    void Fault(const std::string& text);

private:
    // The engine's interfaces, each its own object with the engine's table.
    class EngineServer;
    class GameEventManager;
    class PlayerInfoManager;
    class PluginHelpers;
    class Cvar;

    void ClientCommand(edict_t* client, const char* text);
    void CreateMessage(edict_t* client, DIALOG_TYPE kind, KeyValues* data,
                       IServerPluginCallbacks* plugin);
    void AddListener(IGameEventListener* listener);
    void RemoveListener(IGameEventListener* listener);
    IPlayerInfo* GetPlayerInfo(edict_t* entity);
    void RegisterConCommandBase(ConCommandBase* variable);

    void* Answer(Factory factory, const char* version, int* return_code);
    void Note(Happening happening);
    int ClientSlotOf(const edict_t* entity) const;
    int UserIdOf(int slot);
    void WithdrawPluginVariables();

    static void ConsoleHook(ConsoleLevel level, const char* text);

    std::unique_ptr<EngineServer> m_EngineServer;
    std::unique_ptr<GameEventManager> m_GameEventManager;
    std::unique_ptr<PlayerInfoManager> m_PlayerInfoManager;
    std::unique_ptr<PluginHelpers> m_PluginHelpers;
    std::unique_ptr<Cvar> m_Cvar;

    std::set<std::string> m_Withheld;
    SharedLibrary m_Library;
    IServerPluginCallbacks* m_pPlugin = nullptr;
    std::string m_LoadError;
    bool m_Paused = false;

    bool m_LevelRunning = false;
    std::string m_MapName;
    int m_MaxClients = 0;
    // The current edict list last; earlier ones are kept so that a pointer the plug-in
    // still holds from the previous level never dangles.
    std::vector<std::unique_ptr<std::vector<edict_t>>> m_EdictLists;

    std::map<int, std::unique_ptr<PlayerRecord>> m_Records;
    std::vector<IGameEventListener*> m_Listeners;
    std::vector<IGameEventListener*> m_Firing;
    std::vector<ConCommandBase*> m_Registered;

    std::vector<Happening> m_Log;
    std::function<void(const Happening&)> m_Observer;
    bool m_Recording = true;
    std::string m_FormatBuffer;
    // A sum of what unrecorded messages held, so that reading them is not optimised away.
    size_t m_ReadBytes = 0;
    size_t m_FaultCount = 0;
    size_t m_CommandsSent = 0;
    size_t m_MessagesSent = 0;
};

}  // namespace standin
