// The stand-in engine: offers a plug-in every engine interface it asks for, loads it the way
// the dedicated server does and drives its callbacks, and tells an observer what the plug-in
// does as it happens. It keeps none of it: memory stays the same however long it runs.
//
// One StandInEngine may exist at a time: the engine's factories and tier0's output hook
// are plain functions, which reach the current engine.
#pragma once

#include <functional>
#include <initializer_list>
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
    // then ServerActivate with a fresh edict list: entry 0, max_clients client slots, then
    // kLevelEntities entities of the level that are no clients.
    void ChangeLevel(const std::string& map_name, int max_clients);
    // The single callbacks, for driving the plug-in step by step. An edict list belongs to
    // one activation: LevelShutdown ends it, and until the next ServerActivate there is none.
    void LevelInit(const std::string& map_name);
    void ServerActivate(int max_clients);
    void LevelShutdown();
    bool LevelRunning() const { return m_LevelRunning; }
    int MaxClients() const { return m_MaxClients; }
    // The current edict list (entry 0 is no client slot); null while there is none.
    edict_t* EdictList();
    // The number of entries of the current edict list; 0 while there is none.
    int EdictCount() const;
    static const int kLevelEntities = 64;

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
    // Each happening is passed to the observer as it happens (null: none). The happening
    // lives for the call only; an observer that wants to keep it copies it. Without an
    // observer the engine still formats commands and reads records, as a real one must, but
    // builds no happening: what remains to measure is the plug-in. Returns the observer it
    // replaces, for whoever borrows the slot to hand back.
    std::function<void(const Happening&)> SetObserver(
        std::function<void(const Happening&)> observer) {
        std::swap(m_Observer, observer);
        return observer;
    }

    // Client commands and messages the plug-in has sent, observed or not.
    size_t CommandsSent() const { return m_CommandsSent; }
    size_t MessagesSent() const { return m_MessagesSent; }

    // --- Faults --------------------------------------------------------------------------
    // Engine faults since the engine was made, observed or not. Besides a call through a
    // slot the plug-in never uses, each of these is one:
    // - a player-info lookup, client command or message for anything but a client slot
    //   1..max of the current edict list (entry 0, an entity beyond the client slots, an
    //   entry of an ended level's list, an address that is no entry, null);
    // - a call through an interface the plug-in has not obtained since it was loaded, or
    //   after its Unload;
    // - while the engine drives a loaded plug-in, a call out of its moment: interfaces asked
    //   for and variables registered outside Load, a subscription outside LevelInit, an
    //   unsubscription outside LevelShutdown and Unload, a lookup, command or message in any
    //   callback but the game event (a lookup, command or message between callbacks is a
    //   test calling the plug-in's own operations directly, and keeps the other rules), a
    //   change notice in any callback (the plug-in never sets its variables itself).
    size_t FaultCount() const { return m_FaultCount; }
    void Fault(const std::string& text);

private:
    // What the engine is in the middle of asking of the plug-in.
    enum class Moment {
        kBetweenCallbacks,
        kLoad,
        kUnload,
        kPause,
        kLevelInit,
        kServerActivate,
        kLevelShutdown,
        kGameEvent
    };
    // Sets the moment for the length of one callback.
    class During {
    public:
        During(StandInEngine& engine, Moment moment) : m_Engine(engine), m_Saved(engine.m_Moment) {
            engine.m_Moment = moment;
        }
        ~During() { m_Engine.m_Moment = m_Saved; }
        During(const During&) = delete;
        During& operator=(const During&) = delete;

    private:
        StandInEngine& m_Engine;
        Moment m_Saved;
    };
    // The engine's interfaces the plug-in can hold, as bits of m_Held.
    enum Held : unsigned {
        kHeldEngineServer = 1u << 0,
        kHeldGameEvents = 1u << 1,
        kHeldPlayerInfo = 1u << 2,
        kHeldHelpers = 1u << 3,
        kHeldCvar = 1u << 4,
    };

    // The rules above (host/standin/call_rules.cpp). Each reports an engine fault that names
    // call and returns false when the call breaks its rule.
    bool MayRequest(const char* version);
    bool MayCall(Held interface, const char* call, std::initializer_list<Moment> moments);
    // The client slot of entity in the current edict list, or -1 when it is none; then a
    // fault names call, unless call is null (a call already at fault is not judged twice).
    int ClientSlotFor(const edict_t* entity, const char* call);
    static const char* NameOf(Moment moment);

    // The engine's interfaces, each its own object with the engine's table.
    class EngineServer;
    class GameEventManager;
    class PlayerInfoManager;
    class PluginHelpers;
    class Cvar;

    // What the client in slot (-1: no client slot) receives.
    void ClientCommand(int slot, const char* text);
    void CreateMessage(int slot, DIALOG_TYPE kind, KeyValues* data, IServerPluginCallbacks* plugin);
    void AddListener(IGameEventListener* listener);
    void RemoveListener(IGameEventListener* listener);
    void RegisterConCommandBase(ConCommandBase* variable);

    void* Answer(Factory factory, const char* version, int* return_code);
    void Note(const Happening& happening);
    int UserIdOf(int slot);
    void WithdrawPluginVariables();
    // Where the record of slot is kept (null or not), made room for when it may be set.
    std::unique_ptr<PlayerRecord>* RecordPlace(int slot, bool make_room);

    static void ConsoleHook(ConsoleLevel level, const char* text);
    static void NoticeHook(ConVar* variable, const char* old_value);
    // The current edict list, or null.
    const std::vector<edict_t>* CurrentList() const;

    std::unique_ptr<EngineServer> m_EngineServer;
    std::unique_ptr<GameEventManager> m_GameEventManager;
    std::unique_ptr<PlayerInfoManager> m_PlayerInfoManager;
    std::unique_ptr<PluginHelpers> m_PluginHelpers;
    std::unique_ptr<Cvar> m_Cvar;

    std::set<std::string> m_Withheld;
    SharedLibrary m_Library;
    IServerPluginCallbacks* m_pPlugin = nullptr;
    Moment m_Moment = Moment::kBetweenCallbacks;
    // The interfaces handed out since the plug-in was last loaded or unloaded.
    unsigned m_Held = 0;
    std::string m_LoadError;
    bool m_Paused = false;

    bool m_LevelRunning = false;
    std::string m_MapName;
    int m_MaxClients = 0;
    // The last activation's edict list last; earlier ones are kept so that a pointer the
    // plug-in still holds from an ended level never dangles, and its use is told apart.
    std::vector<std::unique_ptr<std::vector<edict_t>>> m_EdictLists;
    // The last list has ended (LevelShutdown) and no activation has made a new one.
    bool m_ListEnded = false;

    // By slot: looked up for every client of every announcement, so the slots a level can
    // have are an index; any other slot a caller names is kept aside.
    std::vector<std::unique_ptr<PlayerRecord>> m_Records;
    std::map<int, std::unique_ptr<PlayerRecord>> m_OtherRecords;
    std::vector<IGameEventListener*> m_Listeners;
    std::vector<IGameEventListener*> m_Firing;
    std::vector<ConCommandBase*> m_Registered;

    std::function<void(const Happening&)> m_Observer;
    std::vector<char> m_FormatBuffer;  // client commands, formatted
    // What clients receive comes by the thousand: each is filled into one of these and
    // handed to the observer, so that their texts reuse storage they already have.
    Happening m_Command{ClientCommandReceived{}};
    Happening m_Message{HudReceived{}};
    // A sum of what unobserved messages held, so that reading them is not optimised away.
    size_t m_ReadBytes = 0;
    size_t m_FaultCount = 0;
    size_t m_CommandsSent = 0;
    size_t m_MessagesSent = 0;
};

}  // namespace standin
