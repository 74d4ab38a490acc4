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
#include "host/standin/engine_variables.h"
#include "host/standin/happenings.h"
#include "host/standin/shared_library.h"

namespace standin {

// A player-info record of one client slot, with what the match made of the player.
class PlayerRecord final : public IPlayerInfo {
public:
    PlayerRecord(int userid, std::string name, std::string network_id = "LAN")
        : m_UserID(userid), m_Name(std::move(name)), m_NetworkID(std::move(network_id)) {}
    const char* GetName() override { return m_Name.c_str(); }
    int GetUserID() override { return m_UserID; }
    const char* GetNetworkIDString() override { return m_NetworkID.c_str(); }
    int GetTeamIndex() override { return m_Team; }
    void ChangeTeam(int team) override { m_Team = team; }
    int GetFragCount() override { return m_Frags; }
    int GetDeathCount() override { return m_Deaths; }
    bool IsConnected() override { return m_Connected; }
    int GetArmorValue() override { return 0; }
    bool IsHLTV() override { return false; }
    bool IsPlayer() override { return true; }
    bool IsFakeClient() override { return m_NetworkID == "BOT"; }
    bool IsDead() override { return m_Dead; }
    bool IsInAVehicle() override { return false; }
    bool IsObserver() override { return m_Team == 1; }
    const char* GetWeaponName() override { return ""; }
    const char* GetModelName() override { return ""; }
    int GetHealth() override { return m_Dead ? 0 : 100; }
    int GetMaxHealth() override { return 100; }

    void SetName(std::string name) { m_Name = std::move(name); }
    void SetConnected(bool connected) { m_Connected = connected; }
    void SetDead(bool dead) { m_Dead = dead; }
    void AddScore(int frags, int deaths) {
        m_Frags += frags;
        m_Deaths += deaths;
    }
    const std::string& NetworkID() const { return m_NetworkID; }

private:
    // Where a player stands and what bot it last was: the stand-in has no world.
#if defined(_WIN32)
    Vector* GetAbsOrigin(Vector* out) override;
    QAngle* GetAbsAngles(QAngle* out) override;
    Vector* GetPlayerMins(Vector* out) override;
    Vector* GetPlayerMaxs(Vector* out) override;
    BotCommandRoom* GetLastUserCommand(BotCommandRoom* out) override;
#else
    Vector GetAbsOrigin() override;
    QAngle GetAbsAngles() override;
    Vector GetPlayerMins() override;
    Vector GetPlayerMaxs() override;
    BotCommandRoom GetLastUserCommand() override;
#endif

    int m_UserID;
    std::string m_Name;
    std::string m_NetworkID;
    bool m_Connected = true;
    bool m_Dead = false;
    int m_Team = 0;
    int m_Frags = 0;
    int m_Deaths = 0;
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

    // --- The plug-ins --------------------------------------------------------------------
    // Loads a plug-in beside those loaded, in the server's order: opens the library, obtains
    // "ISERVERPLUGINCALLBACKS002", else "ISERVERPLUGINCALLBACKS001", and calls Load. A plug-in
    // whose Load fails is unloaded at once (Unload, then the library is closed); a library
    // loaded already is refused. When a level is running, a loaded plug-in is brought into it
    // (LevelInit, ServerActivate). Every callback goes to each plug-in in turn.
    bool AddPlugin(const std::string& path);
    // Unloads every plug-in, then loads the one at path.
    bool LoadPlugin(const std::string& path);
    // Unload, then the plug-in's console variables and listeners are withdrawn, then the
    // library closed; without an index, each plug-in in turn.
    void UnloadPlugin();
    void UnloadPlugin(size_t index);
    bool HasPlugin() const { return !m_Plugins.empty(); }
    size_t PluginCount() const { return m_Plugins.size(); }
    // The first plug-in (null: none), or the one of index.
    IServerPluginCallbacks* Plugin() const {
        return m_Plugins.empty() ? nullptr : m_Plugins.front().callbacks;
    }
    IServerPluginCallbacks* PluginAt(size_t index) const { return m_Plugins[index].callbacks; }
    const std::string& LoadError() const { return m_LoadError; }
    // 2 or 1: the version of the callbacks the plug-in being called offered (between
    // callbacks, the first); 0 without a plug-in.
    int PluginVersion() const { return m_pPlugin ? (m_pPlugin2 ? 2 : 1) : 0; }
    // Pause and UnPause, as the server's plugin_pause and plugin_unpause call them; false
    // (and no call) when there is no such plug-in or it already is in that state. The engine
    // keeps driving a paused plug-in: its subscription to game events stays in force.
    bool PausePlugin(size_t index = 0);
    bool UnpausePlugin(size_t index = 0);
    bool PluginPaused(size_t index = 0) const {
        return index < m_Plugins.size() && m_Plugins[index].paused;
    }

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
    // The slot of the connected player of userid, or 0.
    int SlotOfUser(int userid);

    // --- Rules ---------------------------------------------------------------------------
    // A real engine's rules by default: a plug-in is faulted for what a server would refuse
    // or crash on. Strict adds the house rules of our own plug-in's tests: which interfaces
    // it holds, and at which moment each call belongs (see FaultCount).
    void SetStrict(bool strict) { m_Strict = strict; }
    bool Strict() const { return m_Strict; }

    // --- Clients -------------------------------------------------------------------------
    // A client's life as the server makes it: ClientConnect (the plug-in may refuse it: then
    // the slot's record is taken away and the reason returned), NetworkIDValidated,
    // ClientPutInServer and ClientActive. "" when the client came in.
    std::string ConnectClient(int slot, int userid, const std::string& name,
                              const std::string& network_id);
    // ClientDisconnect, then the record reports itself not connected.
    void DisconnectClient(int slot);
    // The record takes the new name, then ClientSettingsChanged.
    void RenameClient(int slot, const std::string& name);
    // A client's console command: SetCommandClient and ClientCommand, the words answering
    // Cmd_Argc, Cmd_Argv and Cmd_Args meanwhile.
    PLUGIN_RESULT RunClientCommand(int slot, const std::vector<std::string>& words);
    // A client console variable, which a query of the plug-in gets as its answer.
    void SetClientVariable(int slot, const std::string& name, const std::string& value);
    // Starts a query of a client's variable, as StartQueryCvarValue does; its answer reaches
    // the plug-in at the end of the frame. The cookie, or InvalidQueryCvarCookie.
    QueryCvarCookie_t StartQuery(int slot, const std::string& name);

    // --- Frames --------------------------------------------------------------------------
    // The server runs kTickRate frames a second. Each frame the clock moves on a tick,
    // GameFrame is called, then the queued server commands run and the clients' answers to
    // queries arrive.
    static constexpr int kTickRate = 66;
    void RunFrames(long count);
    // Frames until the clock reaches seconds (none when it is there already).
    void RunUntil(double seconds);
    double Clock() const { return static_cast<double>(m_Tick) / kTickRate; }
    long Tick() const { return m_Tick; }
    // Who runs the server's console commands that the plug-in queued (ServerCommand).
    void SetServerCommandRunner(std::function<void(const std::string&)> runner) {
        m_RunServerCommand = std::move(runner);
    }
    // The game folder's name, which GetGameDir answers ("cstrike" unless set).
    void SetGameFolderName(const std::string& name) { m_GameFolderName = name; }

    // --- Events --------------------------------------------------------------------------
    // Hands event to every subscribed listener; the caller keeps the record.
    void FireEvent(KeyValues* event);
    // A record named name with text-valued keys in the order given.
    void FireEvent(const std::string& name, const EventKeys& keys);
    size_t ListenerCount() const { return m_Listeners.size(); }

    // --- The match -----------------------------------------------------------------------
    // What player info tells of the match: teams, frags, deaths. A kill of slot victim by
    // slot killer (0: the world) counts a death, and a frag for another player (minus one for
    // a suicide or a teammate).
    void SetTeam(int slot, int team);
    void CountKill(int killer, int victim);
    void Respawn();

    // --- Console -------------------------------------------------------------------------
    // The registered variable of that name (letter case ignored), or null.
    ConVar* FindVar(const std::string& name) const;
    // Sets a registered variable as the operator does at the console; false when unknown.
    bool SetVar(const std::string& name, const std::string& value);
    // The registered variables and commands, in the order the console received them.
    const std::vector<ConCommandBase*>& Registered() const { return m_Registered; }
    // The head of the console's list: the newest registered base, or the engine's own.
    ConCommandBase* ConsoleList() const;
    // The registered command of that name (letter case ignored), or null.
    ConCommandBase* FindCommand(const std::string& name) const;
    // Runs a plug-in's console command with its words (Cmd_Argc, Cmd_Argv, Cmd_Args answer
    // them meanwhile); false when no command has the name.
    bool RunPluginCommand(const std::vector<std::string>& words);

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
    // Engine faults since the engine was made, observed or not. Besides a call of a slot or
    // a support library's export that the stand-in does not model, each of these is one:
    // - a client command, console print or message for anything but a client slot 1..max of
    //   the current edict list (entry 0, an entity beyond the client slots, an entry of an
    //   ended level's list, an address that is no entry, null), and under the strict rules a
    //   player-info lookup for one;
    // - under the strict rules, a call through an interface the plug-in has not obtained
    //   since it was loaded, or after its Unload;
    // - under the strict rules, while the engine drives a loaded plug-in, a call out of its
    //   moment: interfaces asked for and variables registered outside Load, a subscription
    //   outside LevelInit, an unsubscription outside LevelShutdown and Unload, a lookup,
    //   command or message in any callback but the game event (a lookup, command or message
    //   between callbacks is a test calling the plug-in's own operations directly, and keeps
    //   the other rules), a change notice in any callback (the plug-in never sets its
    //   variables itself).
    size_t FaultCount() const { return m_FaultCount; }
    // Where the engine is with the plug-in: "during GameFrame", "between callbacks", ...
    const char* MomentName() const { return NameOf(m_Moment); }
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
        kGameEvent,
        kGameFrame,
        kClient,
        kConsoleCommand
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
        kHeldGameEvents2 = 1u << 5,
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
    class GameEventManager2;
    class GameEvent;
    class PlayerInfoManager;
    class PluginHelpers;
    class Cvar;
    class Cvar3;
    class EngineRandom;
    class ServerGame;

    // What the client in slot (-1: no client slot) receives.
    void ClientCommand(int slot, const char* text);
    void CreateMessage(int slot, DIALOG_TYPE kind, KeyValues* data, IServerPluginCallbacks* plugin);
    // A subscription to events of every name (name: null) or of one.
    void AddListener(IGameEventListener* listener, const char* name);
    void RemoveListener(IGameEventListener* listener);
    bool AddListener2(IGameEventListener2* listener, const char* name);
    void RemoveListener2(IGameEventListener2* listener);
    // Hands a record to every listener of its name, the older and the newer kind; the
    // sender hears it too, as on a server.
    void Deliver(KeyValues* event);
    // A client callback as the engine makes it, told to the observer.
    void NoteCallback(const char* name, int slot, const std::string& detail,
                      const std::string& result = "", const std::string& refused = "");
    edict_t* ClientEdict(int slot);
    // What a user message carries, decoded and told to the observer.
    void UserMessageEnded();
    void QueueServerCommand(const std::string& text, bool in_front);
    void RunServerCommands();
    void AnswerQueries();
    // The server's globals as of now (the clock, the client slots, the map).
    void RefreshGlobals();
    void RegisterConCommandBase(ConCommandBase* variable);
    // Links the registered bases newest first, as the console's list is walked (GetCommands).
    void Relink();
    void Unlink(int flag);

    void* Answer(Factory factory, const char* version, int* return_code);
    void Note(const Happening& happening);
    int UserIdOf(int slot);
    void WithdrawPluginVariables(int owner);
    // Where the record of slot is kept (null or not), made room for when it may be set.
    std::unique_ptr<PlayerRecord>* RecordPlace(int slot, bool make_room);

    static void ConsoleHook(ConsoleLevel level, const char* text);
    static void NoticeHook(ConVar* variable, const char* old_value);
    // The current edict list, or null.
    const std::vector<edict_t>* CurrentList() const;

    std::unique_ptr<EngineServer> m_EngineServer;
    std::unique_ptr<GameEventManager> m_GameEventManager;
    std::unique_ptr<GameEventManager2> m_GameEventManager2;
    std::unique_ptr<PlayerInfoManager> m_PlayerInfoManager;
    std::unique_ptr<PluginHelpers> m_PluginHelpers;
    std::unique_ptr<Cvar> m_Cvar;
    std::unique_ptr<Cvar3> m_Cvar3;
    std::unique_ptr<EngineRandom> m_EngineRandom;
    std::unique_ptr<ServerGame> m_ServerGame;
    std::vector<ConVar::FnChangeCallback> m_GlobalChangeCallbacks;

    std::set<std::string> m_Withheld;
    // A loaded plug-in: its library, its callbacks, and the interfaces it holds.
    struct LoadedPlugin {
        std::unique_ptr<SharedLibrary> library;
        IServerPluginCallbacks* callbacks = nullptr;
        IServerPluginCallbacks002* callbacks2 = nullptr;  // the same object, when it is 002
        std::string path;
        bool paused = false;
        unsigned held = 0;
        int id = 0;
    };
    // Gives the plug-in of index its turn for the length of one call (m_pPlugin, m_Current).
    class Turn {
    public:
        Turn(StandInEngine& engine, size_t index);
        ~Turn();
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

    private:
        void Take(size_t index);
        StandInEngine& m_Engine;
        size_t m_Saved;
    };
    // Calls call with each plug-in in turn while it returns true; a paused one only when
    // even_paused.
    template <typename Call>
    void EachPlugin(Call call, bool even_paused = false);
    void ResetCurrent();
    // The interfaces the plug-in being called holds (with none loaded: the program's).
    unsigned& HeldNow();
    // The id of the plug-in being called, or kNoOwner.
    int CurrentOwner() const;
    static constexpr int kNoOwner = -1;

    std::vector<LoadedPlugin> m_Plugins;
    size_t m_Current = 0;
    int m_NextPluginId = 1;
    int m_LastTurn = 0;   // the plug-in whose doing the observer was told of last
    int m_TurnDepth = 0;  // how many turns are being taken, one inside another
    unsigned m_HeldWithoutPlugin = 0;
    // The plug-in being called, or between callbacks the first.
    IServerPluginCallbacks* m_pPlugin = nullptr;
    IServerPluginCallbacks002* m_pPlugin2 = nullptr;
    bool m_Strict = true;
    Moment m_Moment = Moment::kBetweenCallbacks;
    std::string m_LoadError;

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
    // Each listener with the names it hears (an empty list hears every name) and the plug-in
    // that subscribed it.
    struct Subscription {
        const void* listener;
        bool newer;  // an IGameEventListener2
        std::vector<std::string> names;
        int owner;
    };
    std::vector<Subscription> m_Listeners;
    std::vector<Subscription> m_Firing;
    int m_Firings = 0;  // how deep events fire inside events
    std::vector<ConCommandBase*> m_Registered;
    EngineVariables m_EngineVariables;   // at the end of the console's list, after m_Registered
    std::vector<int> m_RegisteredOwner;  // by m_Registered's index: the plug-in, or kNoOwner

    // The words of the command running now: Cmd_Argc, Cmd_Argv, Cmd_Args.
    std::vector<std::string> m_Args;
    std::string m_ArgsText;
    long m_Tick = 0;
    std::string m_GameFolderName = "cstrike";
    std::vector<std::string> m_ServerCommands;
    std::function<void(const std::string&)> m_RunServerCommand;
    int m_ServerCommandDepth = 0;
    std::map<int, std::map<std::string, std::string>> m_ClientVariables;
    struct Query {
        QueryCvarCookie_t cookie;
        int slot;
        std::string name;
        int owner;  // the plug-in that asked
    };
    std::vector<Query> m_Queries;
    QueryCvarCookie_t m_NextCookie = 1;
    // The user message being written: its type, recipients and body.
    struct OpenMessage {
        bool open = false;
        int type = 0;
        std::vector<int> slots;
        std::vector<unsigned char> body;
    };
    OpenMessage m_UserMessage;
    ServerGlobals m_Globals{};
    std::string m_GlobalsMapName;
    int m_NextPrecache = 1;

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
