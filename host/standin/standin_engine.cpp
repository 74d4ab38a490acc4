// The stand-in engine's interfaces, plug-in loading and what it tells its observer.
#include "host/standin/standin_engine.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/vstdlib/random.h"
#include "host/standin/plugin_objects.h"
#include "host/standin/standin_interfaces.h"
#include "host/standin/table_end.h"
#include "host/standin/vstdlib/console_hooks.h"
#include "host/standin/tier0/console_hook.h"
#include "util/ascii_case.h"

namespace standin {

namespace {

// Plays the engine towards loaded plug-ins: it hands out interfaces, loads libraries, drives the
// callbacks through levels, clients and frames, and tells an observer what happens. g_current
// leads the static hooks and factories back to the engine made last. A Turn marks whose code is
// running and a During which kind of callback is under way. Listeners, queries and registered
// variables are booked on the plug-in having the turn, so that unloading can withdraw them.
// RunFrames moves the clock, calls GameFrame while a level runs, then runs queued server commands
// and answers variable queries.
StandInEngine* g_current = nullptr;

// Installed through SetUnmodelledCallHook, it turns a call of a library export with no model
// behind it into a counted fault of the current engine.
void ReportUnmodelledExport(const char* library, const char* name) {
    if (!g_current) return;
    g_current->Fault(std::string(library) + "'s " + name +
                     " called, which the stand-in does not model");
}

}  // namespace

// The same for a slot of an interface; the constructor also passes it to the console hooks. With
// no current engine the call goes unreported.
void ReportStrayCall(const char* interface_name, int slot, const char* method) {
    if (!g_current) return;
    g_current->Fault(std::string(interface_name) + " slot " + std::to_string(slot) + " (" + method +
                     ") called, which the stand-in does not model");
}

// The interface objects exist before the guards touch their tables, and g_current is set before
// the hooks are installed, so a hook that fires finds an engine. A second engine takes g_current
// and the hooks over from the first.
StandInEngine::StandInEngine()
    : m_EngineServer(std::make_unique<EngineServer>(*this)),
      m_GameEventManager(std::make_unique<GameEventManager>(*this)),
      m_GameEventManager2(std::make_unique<GameEventManager2>(*this)),
      m_PlayerInfoManager(std::make_unique<PlayerInfoManager>(*this)),
      m_PluginHelpers(std::make_unique<PluginHelpers>(*this)),
      m_Cvar(std::make_unique<Cvar>(*this)),
      m_Cvar3(std::make_unique<Cvar3>(*this)),
      m_EngineRandom(std::make_unique<EngineRandom>()),
      m_ServerGame(std::make_unique<ServerGame>()) {
    g_current = this;
    // The count passed is one past the named method's slot, so a method in slot 7 gives 8. The
    // cast yields the same interface pointer that Answer hands out, and the destructor releases
    // the guard through the same cast.
    GuardTableEnd(static_cast<IVEngineServer*>(m_EngineServer.get()),
                  SlotOf(&IVEngineServer::StartQueryCvarValue) + 1, "IVEngineServer");
    GuardTableEnd(static_cast<IGameEventManager*>(m_GameEventManager.get()),
                  SlotOf(&IGameEventManager::UnserializeKeyValue) + 1, "IGameEventManager");
    GuardTableEnd(static_cast<IGameEventManager2*>(m_GameEventManager2.get()),
                  SlotOf(&IGameEventManager2::UnserializeEvent) + 1, "IGameEventManager2");
    GuardTableEnd(static_cast<IPlayerInfoManager*>(m_PlayerInfoManager.get()),
                  SlotOf(&IPlayerInfoManager::GetGlobalVars) + 1, "IPlayerInfoManager");
    GuardTableEnd(static_cast<IServerPluginHelpers*>(m_PluginHelpers.get()),
                  SlotOf(&IServerPluginHelpers::StartQueryCvarValue) + 1, "IServerPluginHelpers");
    GuardTableEnd(static_cast<ICvarV02*>(m_Cvar.get()), SlotOf(&ICvarV02::GetCommands) + 1,
                  "ICvarV02");
    GuardTableEnd(static_cast<ICvar*>(m_Cvar3.get()), SlotOf(&ICvar::CallGlobalChangeCallback) + 1,
                  "ICvar");
    GuardTableEnd(static_cast<IServerGameDLL*>(m_ServerGame.get()),
                  SlotOf(&IServerGameDLL::OnQueryCvarValueFinished) + 1, "IServerGameDLL");
    GuardTableEnd(static_cast<IUniformRandomStream*>(m_EngineRandom.get()),
                  SlotOf(&IUniformRandomStream::RandomInt) + 1, "IUniformRandomStream");
    SetConsoleOutputHook(&StandInEngine::ConsoleHook);
    SetConsoleHooks(&StandInEngine::NoticeHook, &ReportStrayCall);
    SetUnmodelledCallHook(&ReportUnmodelledExport);
}

// Unloading comes first, because a plug-in's Unload can still call the interfaces whose guards are
// released below, and reaches this engine through g_current and the hooks.
StandInEngine::~StandInEngine() {
    UnloadPlugin();
    ReleaseTableEnd(static_cast<IVEngineServer*>(m_EngineServer.get()));
    ReleaseTableEnd(static_cast<IGameEventManager*>(m_GameEventManager.get()));
    ReleaseTableEnd(static_cast<IGameEventManager2*>(m_GameEventManager2.get()));
    ReleaseTableEnd(static_cast<IPlayerInfoManager*>(m_PlayerInfoManager.get()));
    ReleaseTableEnd(static_cast<IServerPluginHelpers*>(m_PluginHelpers.get()));
    ReleaseTableEnd(static_cast<ICvarV02*>(m_Cvar.get()));
    ReleaseTableEnd(static_cast<ICvar*>(m_Cvar3.get()));
    ReleaseTableEnd(static_cast<IServerGameDLL*>(m_ServerGame.get()));
    ReleaseTableEnd(static_cast<IUniformRandomStream*>(m_EngineRandom.get()));
    if (g_current != this) return;  // a newer engine has taken over
    SetConsoleOutputHook(nullptr);
    SetConsoleHooks(nullptr, nullptr);
    SetUnmodelledCallHook(nullptr);
    g_current = nullptr;
}

void StandInEngine::ConsoleHook(ConsoleLevel level, const char* text) {
    // Unobserved, the text is not even copied.
    if (g_current && g_current->m_Observer) g_current->Note(ConsoleText{level, text});
}

// Runs after a variable's text changed: first the strict check, then the observer, then the global
// change callbacks. Protected variables are kept from the observer, but the callbacks still hear
// of them.
void StandInEngine::NoticeHook(ConVar* variable, const char* old_value) {
    if (!g_current) return;
    StandInEngine& engine = *g_current;
    // In strict mode a change during a plug-in's callback counts as a fault; one made between
    // callbacks, such as by a SetVar of the host, passes.
    if (engine.m_Strict && engine.m_pPlugin && engine.m_Moment != Moment::kBetweenCallbacks) {
        engine.Fault(std::string("a change of ") + variable->GetName() + " told " +
                     NameOf(engine.m_Moment) + ": the plug-in never sets its variables itself");
    }
    // A protected value (a password) is never shown.
    if (engine.m_Observer && !variable->IsBitSet(FCVAR_PROTECTED)) {
        engine.Note(
            ChangeNotice{variable->GetName(), old_value ? old_value : "", variable->GetString()});
    }
    for (ConVar::FnChangeCallback callback : engine.m_GlobalChangeCallbacks) {
        callback(variable, old_value);
    }
}

// The count grows without an observer too, since Note is what returns early, so faults can be
// checked after an unobserved run.
void StandInEngine::Fault(const std::string& text) {
    ++m_FaultCount;
    Note(EngineFault{text});
}

void StandInEngine::Note(const Happening& happening) {
    if (!m_Observer) return;
    // With several plug-ins, what one of them does is told after whose turn it is, when
    // that changed since the last it did.
    if (m_TurnDepth > 0 && m_Plugins.size() > 1 && m_LastTurn != m_Plugins[m_Current].id) {
        // With ids 3 and 5 loaded, the first note of 5 after one of 3 is preceded by
        // PluginTurn{1}, and further notes of 5 are not. Ids are compared because an index can
        // come to mean another plug-in after an unload.
        m_LastTurn = m_Plugins[m_Current].id;
        m_Observer(PluginTurn{static_cast<int>(m_Current)});
    }
    m_Observer(happening);
}

// --- Factories ------------------------------------------------------------------------------

void* StandInEngine::EngineFactory(const char* version, int* return_code) {
    // Handed to Load as a plain function, so it has no object of its own and asks g_current.
    // Without an engine the answer is null and return_code is left as it was.
    return g_current ? g_current->Answer(Factory::kEngine, version, return_code) : nullptr;
}

void* StandInEngine::GameServerFactory(const char* version, int* return_code) {
    return g_current ? g_current->Answer(Factory::kGame, version, return_code) : nullptr;
}

// Looks the asked name up among what this factory offers. An unknown name, one that belongs to the
// other factory or one listed in m_Withheld gets null and IFACE_FAILED. Two results are built up
// on the way: the pointer, and a bit that records the interface as held. The request is noted
// whether or not it was met.
void* StandInEngine::Answer(Factory factory, const char* version, int* return_code) {
    const std::string asked = version ? version : "";
    MayRequest(asked.c_str());
    void* given = nullptr;
    unsigned held = 0;
    if (!m_Withheld.count(asked)) {
        if (factory == Factory::kGame) {
            if (asked == INTERFACEVERSION_PLAYERINFOMANAGER ||
                asked == INTERFACEVERSION_PLAYERINFOMANAGER_002) {
                // The pointer leaves as void* and the plug-in casts it straight to the interface
                // type, so it has to be the address of the interface part, which this cast gives.
                given = static_cast<IPlayerInfoManager*>(m_PlayerInfoManager.get());
                held = kHeldPlayerInfo;
            } else if (asked == INTERFACEVERSION_SERVERGAMEDLL || asked == "ServerGameDLL005" ||
                       asked == "ServerGameDLL004") {
                // held stays 0 here, as it does for the file system, trace and random interfaces
                // below: no bit records them.
                given = static_cast<IServerGameDLL*>(m_ServerGame.get());
            }
        } else if (asked == INTERFACEVERSION_VENGINESERVER) {
            given = static_cast<IVEngineServer*>(m_EngineServer.get());
            held = kHeldEngineServer;
        } else if (asked == INTERFACEVERSION_GAMEEVENTSMANAGER2) {
            given = static_cast<IGameEventManager2*>(m_GameEventManager2.get());
            held = kHeldGameEvents2;
        } else if (asked == INTERFACEVERSION_GAMEEVENTSMANAGER) {
            given = static_cast<IGameEventManager*>(m_GameEventManager.get());
            held = kHeldGameEvents;
        } else if (asked == INTERFACEVERSION_ISERVERPLUGINHELPERS) {
            given = static_cast<IServerPluginHelpers*>(m_PluginHelpers.get());
            held = kHeldHelpers;
        } else if (asked == VENGINE_CVAR_INTERFACE_VERSION) {
            given = static_cast<ICvarV02*>(m_Cvar.get());
            held = kHeldCvar;
        } else if (asked == VENGINE_CVAR_INTERFACE_VERSION_003) {
            given = static_cast<ICvar*>(m_Cvar3.get());
            held = kHeldCvar;
        } else if (asked == FILESYSTEM_INTERFACE_VERSION) {
            given = const_cast<InertInterface*>(&g_FileSystem);
        } else if (asked == INTERFACEVERSION_ENGINETRACE_SERVER) {
            given = const_cast<InertInterface*>(&g_EngineTrace);
        } else if (asked == VENGINE_SERVER_RANDOM_INTERFACE_VERSION) {
            given = static_cast<IUniformRandomStream*>(m_EngineRandom.get());
        }
    }
    // Bits add up over several requests, and a failed one adds 0. MayRequest has run by now,
    // before the answer was chosen.
    HeldNow() |= held;
    if (return_code) *return_code = given ? IFACE_OK : IFACE_FAILED;
    Note(FactoryRequest{factory, asked, given != nullptr});
    return given;
}

// --- The plug-ins ---------------------------------------------------------------------------

unsigned& StandInEngine::HeldNow() {
    // A reference, so that Answer can add bits in place. With no plug-in loaded they go to
    // m_HeldWithoutPlugin, which is cleared when the last plug-in is unloaded.
    return m_Plugins.empty() ? m_HeldWithoutPlugin : m_Plugins[m_Current].held;
}

// Falls back to the first plug-in, or to none. m_pPlugin and m_pPlugin2 are copies of the current
// entry's pointers, so they have to move together with m_Current.
void StandInEngine::ResetCurrent() {
    m_Current = 0;
    m_pPlugin = m_Plugins.empty() ? nullptr : m_Plugins.front().callbacks;
    m_pPlugin2 = m_Plugins.empty() ? nullptr : m_Plugins.front().callbacks2;
}

// Turns nest: each remembers the index that was current and gives it back at its end. If plug-in 0
// fires an event that plug-in 1 hears, 0 is current again once the listener returns.
StandInEngine::Turn::Turn(StandInEngine& engine, size_t index)
    : m_Engine(engine), m_Saved(engine.m_Current) {
    ++m_Engine.m_TurnDepth;
    Take(index);
}

StandInEngine::Turn::~Turn() {
    --m_Engine.m_TurnDepth;
    // The list can shrink during a turn. With two plug-ins, a saved index of 1 meets a size of 1
    // after one was unloaded, and the first plug-in becomes current instead.
    if (m_Saved >= m_Engine.m_Plugins.size()) {
        m_Engine.ResetCurrent();
        return;
    }
    const LoadedPlugin& plugin = m_Engine.m_Plugins[m_Saved];
    m_Engine.m_Current = m_Saved;
    m_Engine.m_pPlugin = plugin.callbacks;
    m_Engine.m_pPlugin2 = plugin.callbacks2;
}

// index must be in range. The entry's pointers are copied, since a reference into m_Plugins would
// not survive an AddPlugin that makes the vector grow.
void StandInEngine::Turn::Take(size_t index) {
    LoadedPlugin& plugin = m_Engine.m_Plugins[index];
    m_Engine.m_Current = index;
    m_Engine.m_pPlugin = plugin.callbacks;
    m_Engine.m_pPlugin2 = plugin.callbacks2;
}

// Calls the plug-ins in load order, each under its own Turn, until call returns false.
// ConnectClient stops that way at a refusal, RunClientCommand at the plug-in that took the
// command.
template <typename Call>
void StandInEngine::EachPlugin(Call call, bool even_paused) {
    // A paused plug-in is skipped but for the level's own callbacks, so that it subscribes and
    // unsubscribes with the level; its game-event listeners still hear.
    for (size_t i = 0; i < m_Plugins.size(); ++i) {
        if (m_Plugins[i].paused && !even_paused) continue;
        Turn turn(*this, i);
        if (!call(*m_Plugins[i].callbacks)) break;
    }
}

// Replaces what is loaded, where AddPlugin adds to it. The old plug-ins are gone even when the new
// one then fails to load.
bool StandInEngine::LoadPlugin(const std::string& path) {
    UnloadPlugin();
    return AddPlugin(path);
}

// Opens the library, gets its callbacks object, puts the entry in the list and runs Load. While a
// level runs, the newcomer is then given the level callbacks it missed. On failure the reason is
// left in m_LoadError.
bool StandInEngine::AddPlugin(const std::string& path) {
    m_LoadError.clear();
    for (const LoadedPlugin& loaded : m_Plugins) {
        // Opening a path a second time gives the library already in memory, with the same globals,
        // so two entries would drive one and the same plug-in.
        if (loaded.path == path) {
            m_LoadError = path + " is loaded already";
            return false;
        }
    }
    LoadedPlugin added;
    added.library = std::make_unique<SharedLibrary>();
    added.path = path;
    // Ids keep counting up, while indexes shift when an earlier plug-in is erased. Listeners,
    // queries and variables therefore store the id of their owner.
    added.id = m_NextPluginId++;
    SharedLibrary& library = *added.library;

    bool ok = false;
    if (!library.Open(path)) {
        m_LoadError = library.Error();
    } else if (auto create = reinterpret_cast<CreateInterfaceFn>(library.Symbol("CreateInterface"));
               !create) {
        m_LoadError = path + " exports no CreateInterface";
    } else {
        // create is still in scope, being declared in the condition above. The newer interface is
        // asked for first, as it carries OnQueryCvarValueFinished; a plug-in without it is asked
        // for the older one, and callbacks2 stays null, which AnswerQueries checks.
        int return_code = IFACE_FAILED;
        added.callbacks2 = static_cast<IServerPluginCallbacks002*>(
            create(INTERFACEVERSION_ISERVERPLUGINCALLBACKS_002, &return_code));
        added.callbacks = added.callbacks2;
        if (!added.callbacks) {
            return_code = IFACE_FAILED;
            added.callbacks = static_cast<IServerPluginCallbacks*>(
                create(INTERFACEVERSION_ISERVERPLUGINCALLBACKS, &return_code));
        }
        if (!added.callbacks) {
            m_LoadError = path + " offers neither " INTERFACEVERSION_ISERVERPLUGINCALLBACKS_002
                                 " nor " INTERFACEVERSION_ISERVERPLUGINCALLBACKS;
        }
    }
    if (!added.callbacks) {
        Note(PluginLoaded{path, false});
        return false;  // the library closes with added
    }
    // In the list before Load runs, because what Load requests, registers or subscribes to is
    // booked on the current entry.
    m_Plugins.push_back(std::move(added));
    const size_t index = m_Plugins.size() - 1;
    {
        Turn turn(*this, index);
        During load(*this, Moment::kLoad);
        ok = m_pPlugin->Load(&StandInEngine::EngineFactory, &StandInEngine::GameServerFactory);
        if (!ok) m_LoadError = path + ": Load failed";
    }
    Note(PluginLoaded{path, ok});
    if (!ok) {
        // Load may have registered variables or listeners before it failed, so the whole unload
        // runs, the Unload callback included, and a PluginUnloaded follows the failed
        // PluginLoaded.
        UnloadPlugin(index);
        return false;
    }
    if (m_LevelRunning) {
        // One turn for both callbacks; the inner braces end the LevelInit moment before the
        // ServerActivate moment begins.
        Turn turn(*this, index);
        {
            During level_init(*this, Moment::kLevelInit);
            m_pPlugin->LevelInit(m_MapName.c_str());
        }
        // A level between its LevelInit and its ServerActivate has no list to hand over yet.
        if (!CurrentList()) return true;
        During activate(*this, Moment::kServerActivate);
        m_pPlugin->ServerActivate(EdictList(), EdictCount(), m_MaxClients);
    }
    return true;
}

// Takes the first entry until none is left, so plug-ins go in the order they were loaded. The
// indexed version erases an entry for a valid index, which ends the loop.
void StandInEngine::UnloadPlugin() {
    while (!m_Plugins.empty()) UnloadPlugin(0);
}

// The order matters: Unload runs while the library is open, then what the plug-in left in the
// engine is taken out by its id, and erasing the entry closes the library. An index out of range
// does nothing.
void StandInEngine::UnloadPlugin(size_t index) {
    if (index >= m_Plugins.size()) return;
    const int id = m_Plugins[index].id;
    {
        Turn turn(*this, index);
        During unload(*this, Moment::kUnload);
        m_pPlugin->Unload();
    }
    m_Queries.erase(std::remove_if(m_Queries.begin(), m_Queries.end(),
                                   [id](const Query& query) { return query.owner == id; }),
                    m_Queries.end());
    // Has to come before the erase: it reads flags from objects that live in the plug-in's
    // library, and it counts this plug-in as still loaded.
    WithdrawPluginVariables(id);
    // A listener left behind would point into the closed library.
    m_Listeners.erase(
        std::remove_if(m_Listeners.begin(), m_Listeners.end(),
                       [id](const Subscription& subscription) { return subscription.owner == id; }),
        m_Listeners.end());
    m_Plugins.erase(m_Plugins.begin() + static_cast<long>(index));
    if (m_Plugins.empty()) {
        // Listeners added while no plug-in was loaded carry kNoOwner and pass the filter above;
        // they go with the last plug-in.
        m_Listeners.clear();
        m_HeldWithoutPlugin = 0;
    }
    // The entries have shifted and the cached pointers may belong to the erased one, so they are
    // set anew.
    ResetCurrent();
    Note(PluginUnloaded{});
}

// False for an index out of range or a plug-in that is paused already, so Pause is not called
// twice in a row.
bool StandInEngine::PausePlugin(size_t index) {
    if (index >= m_Plugins.size() || m_Plugins[index].paused) return false;
    Turn turn(*this, index);
    During pause(*this, Moment::kPause);
    m_pPlugin->Pause();
    // Set after the callback, so the plug-in still counts as running while its Pause executes.
    m_Plugins[index].paused = true;
    return true;
}

// Shares its moment with PausePlugin, so a strict fault is worded alike in both.
bool StandInEngine::UnpausePlugin(size_t index) {
    if (index >= m_Plugins.size() || !m_Plugins[index].paused) return false;
    Turn turn(*this, index);
    During unpause(*this, Moment::kPause);
    m_pPlugin->UnPause();
    m_Plugins[index].paused = false;
    return true;
}

void StandInEngine::WithdrawPluginVariables(int owner) {
    // What a plug-in registered, and, when none is left, what was registered for none.
    const bool last = m_Plugins.size() <= 1;
    // Compacts in place. With owners 1, 2, 1 and owner 1 withdrawn, the middle entry moves to
    // index 0 and both vectors shrink to one entry. They run in parallel, so an entry and its
    // owner have to move together.
    size_t kept = 0;
    for (size_t i = 0; i < m_Registered.size(); ++i) {
        const int registered_by = m_RegisteredOwner[i];
        const bool withdrawn =
            registered_by == owner || (last && registered_by == kNoOwner &&
                                       (m_Registered[i]->GetFlags() & FCVAR_PLUGIN) != 0);
        if (withdrawn) continue;
        m_Registered[kept] = m_Registered[i];
        m_RegisteredOwner[kept] = registered_by;
        ++kept;
    }
    m_Registered.resize(kept);
    m_RegisteredOwner.resize(kept);
    // Kept entries may still link to withdrawn ones, so the chain is built again.
    Relink();
}

// Drops the registered entries that have a bit of flag set, whoever registered them, with the same
// compaction. The engine's own variables are not in m_Registered and stay whatever their flags.
void StandInEngine::Unlink(int flag) {
    size_t kept = 0;
    for (size_t i = 0; i < m_Registered.size(); ++i) {
        if ((m_Registered[i]->GetFlags() & flag) != 0) continue;
        m_Registered[kept] = m_Registered[i];
        m_RegisteredOwner[kept] = m_RegisteredOwner[i];
        ++kept;
    }
    m_Registered.resize(kept);
    m_RegisteredOwner.resize(kept);
    Relink();
}

// Builds the chain from its tail: with A and then B registered, A links to the first engine
// variable and B to A. The last one registered is thus the head, which is what ConsoleList
// returns. Links among the engine's variables are left alone.
void StandInEngine::Relink() {
    ConCommandBase* next = m_EngineVariables.First();
    for (ConCommandBase* base : m_Registered) {
        base->SetNext(next);
        next = base;
    }
}

// --- Levels ---------------------------------------------------------------------------------

void StandInEngine::ChangeLevel(const std::string& map_name, int max_clients) {
    // A running level is ended first, so that plug-ins get a LevelShutdown between two LevelInits;
    // one shut down already is not shut down again.
    if (m_LevelRunning) LevelShutdown();
    // The server knows its client slots before the level starts.
    m_MaxClients = max_clients;
    LevelInit(map_name);
    ServerActivate(max_clients);
}

void StandInEngine::LevelInit(const std::string& map_name) {
    m_MapName = map_name;
    m_LevelRunning = true;
    // Before the callbacks, so that a plug-in reading the globals in LevelInit finds the new map's
    // name.
    RefreshGlobals();
    During level_init(*this, Moment::kLevelInit);
    EachPlugin(
        [&](IServerPluginCallbacks& plugin) {
            plugin.LevelInit(map_name.c_str());
            return true;
        },
        true);
}

void StandInEngine::ServerActivate(int max_clients) {
    // Entry 0, one entry for each client slot and kLevelEntities more: 32 clients make 33 +
    // kLevelEntities. A negative count is taken as 0.
    const size_t entries = static_cast<size_t>(std::max(max_clients, 0)) + 1 + kLevelEntities;
    m_EdictLists.push_back(std::make_unique<std::vector<edict_t>>(entries));
    // The list of the level before stays beside the new one, so edict pointers a plug-in kept from
    // it still point at living entries; the one before that is freed. Each vector sits behind a
    // unique_ptr, so moving the outer entries does not move edicts.
    if (m_EdictLists.size() > 2) m_EdictLists.erase(m_EdictLists.begin());
    // Makes the new list current. This has to precede RefreshGlobals, which takes maxEntities from
    // its size.
    m_ListEnded = false;
    m_MaxClients = max_clients;
    RefreshGlobals();
    During activate(*this, Moment::kServerActivate);
    EachPlugin(
        [&](IServerPluginCallbacks& plugin) {
            plugin.ServerActivate(EdictList(), EdictCount(), max_clients);
            return true;
        },
        true);
}

// Both flags change before the callbacks, so during LevelShutdown there is no current list and
// ClientEdict gives null. The list itself is not freed here.
void StandInEngine::LevelShutdown() {
    m_LevelRunning = false;
    m_ListEnded = true;
    During level_shutdown(*this, Moment::kLevelShutdown);
    EachPlugin(
        [](IServerPluginCallbacks& plugin) {
            plugin.LevelShutdown();
            return true;
        },
        true);
}

// Null until the first ServerActivate, and from a LevelShutdown to the next ServerActivate.
// EdictList, EdictCount and ClientEdict all rest on this.
const std::vector<edict_t>* StandInEngine::CurrentList() const {
    return m_EdictLists.empty() || m_ListEnded ? nullptr : m_EdictLists.back().get();
}

edict_t* StandInEngine::EdictList() {
    return CurrentList() ? m_EdictLists.back()->data() : nullptr;
}

int StandInEngine::EdictCount() const {
    return CurrentList() ? static_cast<int>(CurrentList()->size()) : 0;
}

// --- Players --------------------------------------------------------------------------------

namespace {

// Slots 0 to 255: entry 0 and every client slot a level can have.
constexpr int kIndexedSlots = 256;

}  // namespace

// Finds the place that holds a slot's record: slots 0 to 255 by index in m_Records, others,
// negative ones included, in a map. With make_room a missing place is made; without it null means
// there is none. A place that exists may still hold no record. Making room can move the places in
// m_Records, so the result is for use at once; the records themselves stay where they are.
std::unique_ptr<PlayerRecord>* StandInEngine::RecordPlace(int slot, bool make_room) {
    if (slot < 0 || slot >= kIndexedSlots) {
        if (make_room) return &m_OtherRecords[slot];
        auto found = m_OtherRecords.find(slot);
        return found == m_OtherRecords.end() ? nullptr : &found->second;
    }
    const size_t index = static_cast<size_t>(slot);
    if (index >= m_Records.size()) {
        if (!make_room) return nullptr;
        // Slot 5 in an empty vector makes six places, 0 to 5, with no records in them yet.
        m_Records.resize(index + 1);
    }
    return &m_Records[index];
}

// A new record takes the place of the slot's old one, which is destroyed, so pointers to that one
// end here.
void StandInEngine::Connect(int slot, int userid, const std::string& name) {
    *RecordPlace(slot, true) = std::make_unique<PlayerRecord>(userid, name);
}

// The record stays, marked as not connected: UserIdOf still finds it by slot, while SlotOfUser and
// StartQuery pass it over. RemoveRecord is what destroys it.
void StandInEngine::Disconnect(int slot) {
    if (PlayerRecord* record = Record(slot)) record->SetConnected(false);
}

void StandInEngine::Rename(int slot, const std::string& name) {
    if (PlayerRecord* record = Record(slot)) record->SetName(name);
}

void StandInEngine::RemoveRecord(int slot) {
    if (std::unique_ptr<PlayerRecord>* place = RecordPlace(slot, false)) place->reset();
}

// Null for a slot without a place and for a place without a record alike.
PlayerRecord* StandInEngine::Record(int slot) {
    std::unique_ptr<PlayerRecord>* place = RecordPlace(slot, false);
    return place ? place->get() : nullptr;
}

// Begins at 1, as slot 0 is no client, which leaves 0 free to mean that nobody was found. Records
// outside slots 0 to 255 are not searched.
int StandInEngine::SlotOfUser(int userid) {
    for (size_t slot = 1; slot < m_Records.size(); ++slot) {
        PlayerRecord* record = m_Records[slot].get();
        if (record && record->GetUserID() == userid && record->IsConnected()) {
            return static_cast<int>(slot);
        }
    }
    return 0;
}

int StandInEngine::UserIdOf(int slot) {
    PlayerRecord* record = Record(slot);
    return record ? record->GetUserID() : 0;
}

// --- What clients receive -------------------------------------------------------------------

void StandInEngine::ClientCommand(int slot, const char* text) {
    // Counted before the observer is looked at, so unobserved runs have the number too.
    ++m_CommandsSent;
    if (!m_Observer) return;
    // m_Command is one Happening used again for each command, so its string can keep its storage.
    // It has to hold a ClientCommandReceived, or std::get throws.
    ClientCommandReceived& command = std::get<ClientCommandReceived>(m_Command);
    command.slot = slot;
    command.userid = UserIdOf(command.slot);
    command.text.assign(text);
    Note(m_Command);
}

void StandInEngine::CreateMessage(int slot, DIALOG_TYPE kind, KeyValues* data,
                                  IServerPluginCallbacks* plugin) {
    ++m_MessagesSent;
    if (!m_Observer) {
        // Read every key as a client's message would, keeping nothing.
        for (KeyValues* key = data ? data->GetFirstSubKey() : nullptr; key;
             key = key->GetNextKey()) {
            // Adding up in a member gives the reads a use; without one they would be dead code
            // that a compiler may drop.
            m_ReadBytes += std::strlen(key->GetName()) + std::strlen(key->GetString()) +
                           static_cast<size_t>(key->GetInt()) + key->GetColor().GetRawColor();
        }
        return;
    }
    // The record of the previous message is filled again, so each field has to be assigned below
    // or it would show an old value.
    HudReceived& hud = std::get<HudReceived>(m_Message);
    hud.slot = slot;
    hud.userid = UserIdOf(hud.slot);
    hud.kind = static_cast<int>(kind);
    // m_pPlugin is the plug-in having the turn, so with several loaded this tells whether that one
    // passed its own object.
    hud.sent_by_plugin = plugin == m_pPlugin;
    hud.name.assign(data ? data->GetName() : "");
    size_t count = 0;
    for (KeyValues* key = data ? data->GetFirstSubKey() : nullptr; key; key = key->GetNextKey()) {
        // Entries left from the last message are overwritten first and new ones added behind them.
        // After a message with five keys, one with three reuses three entries, and the resize
        // below drops the other two.
        if (hud.keys.size() == count) hud.keys.emplace_back();
        HudKey& read = hud.keys[count++];
        read.name.assign(key->GetName());
        read.type = key->GetDataType();
        // A field that does not fit the key's type is reset, or a reused entry would keep the
        // value of an earlier key.
        read.text.assign(read.type == KeyValues::TYPE_STRING ? key->GetString() : "");
        read.integer = read.type == KeyValues::TYPE_INT ? key->GetInt() : 0;
        read.color = read.type == KeyValues::TYPE_COLOR ? key->GetColor() : Color();
    }
    hud.keys.resize(count);
    Note(m_Message);
}

// --- Events ---------------------------------------------------------------------------------

void StandInEngine::AddListener(IGameEventListener* listener, const char* name) {
    // Noted before the null check, so an attempt with a null listener is on record too.
    Note(ListenerCall{true});
    if (!listener) return;
    for (Subscription& subscription : m_Listeners) {
        // The same address may be subscribed through the newer interface as well; that entry is
        // separate and is left alone.
        if (subscription.listener != listener || subscription.newer) continue;
        // Subscribed to every name already, or now to one name more.
        if (!name) {
            // An empty list of names stands for every name. A null name after round_start
            // therefore clears the list, and player_death after that leaves it empty instead of
            // narrowing it.
            subscription.names.clear();
        } else if (!subscription.names.empty()) {
            subscription.names.emplace_back(name);
        }
        return;
    }
    // The owner is the plug-in having the turn, by which UnloadPlugin finds the entry later.
    m_Listeners.push_back({listener, false,
                           name ? std::vector<std::string>{name} : std::vector<std::string>{},
                           CurrentOwner()});
}

// Needs a name, unlike AddListener, so an entry made here does not become one for every name. A
// name given twice is stored twice but heard once, as Deliver asks whether some name matches.
bool StandInEngine::AddListener2(IGameEventListener2* listener, const char* name) {
    Note(ListenerCall{true});
    if (!listener || !name) return false;
    for (Subscription& subscription : m_Listeners) {
        if (subscription.listener == listener && subscription.newer) {
            subscription.names.emplace_back(name);
            return true;
        }
    }
    m_Listeners.push_back({listener, true, {name}, CurrentOwner()});
    return true;
}

// Takes out the listener's whole entry, whatever its names, and leaves one made through the newer
// interface. An event already being delivered walks its own copy and is not changed by this.
void StandInEngine::RemoveListener(IGameEventListener* listener) {
    Note(ListenerCall{false});
    m_Listeners.erase(std::remove_if(m_Listeners.begin(), m_Listeners.end(),
                                     [listener](const Subscription& subscription) {
                                         return subscription.listener == listener &&
                                                !subscription.newer;
                                     }),
                      m_Listeners.end());
}

void StandInEngine::RemoveListener2(IGameEventListener2* listener) {
    Note(ListenerCall{false});
    m_Listeners.erase(std::remove_if(m_Listeners.begin(), m_Listeners.end(),
                                     [listener](const Subscription& subscription) {
                                         return subscription.listener == listener &&
                                                subscription.newer;
                                     }),
                      m_Listeners.end());
}

void StandInEngine::FireEvent(KeyValues* event) { Deliver(event); }

void StandInEngine::Deliver(KeyValues* event) {
    // A listener may subscribe or unsubscribe while it handles the event, or fire one of its
    // own: each firing walks a copy, the outermost one kept in storage that stays.
    std::vector<Subscription> nested;
    // A firing inside another finds m_Firings above 0 and fills its own vector; with m_Firing it
    // would overwrite the list that the outer loop is walking.
    std::vector<Subscription>& firing = m_Firings == 0 ? m_Firing : nested;
    firing.assign(m_Listeners.begin(), m_Listeners.end());
    ++m_Firings;
    During game_event(*this, Moment::kGameEvent);
    // A null record (a test's) goes to the listeners of every name, as it is.
    const char* name = event ? event->GetName() : "";
    // Newer listeners get the event through this wrapper, older ones get the KeyValues itself.
    GameEvent wrapped(event);
    for (const Subscription& subscription : firing) {
        if (!event && (subscription.newer || !subscription.names.empty())) continue;
        if (!subscription.names.empty() &&
            std::none_of(
                subscription.names.begin(), subscription.names.end(),
                [name](const std::string& heard) { return SameIgnoringAsciiCase(heard, name); })) {
            continue;
        }
        // The listener's plug-in has the turn while it hears the event.
        std::unique_ptr<Turn> turn;
        // A single plug-in is current already and needs no Turn. Otherwise the owner is looked up
        // by id for each listener, as a listener before it may have changed the list; with no
        // match, as for kNoOwner, the turn stays where it is.
        if (m_Plugins.size() > 1) {
            for (size_t i = 0; i < m_Plugins.size(); ++i) {
                if (m_Plugins[i].id == subscription.owner) turn = std::make_unique<Turn>(*this, i);
            }
        }
        if (subscription.newer) {
            // newer records which interface the untyped pointer was made from, and the cast back
            // has to name the same one.
            static_cast<IGameEventListener2*>(const_cast<void*>(subscription.listener))
                ->FireGameEvent(&wrapped);
        } else {
            static_cast<IGameEventListener*>(const_cast<void*>(subscription.listener))
                ->FireGameEvent(event);
        }
    }
    --m_Firings;
}

std::string BuiltPluginPath() { return ExecutableDirectory() + "/" + QL_PLUGIN_FILE; }

// Keeps the order of keys: the first becomes the subkey, and later ones are linked behind the
// last, which saves a walk along the chain for each. SetString with a null name sets the value of
// the key itself. The caller owns the record and frees it with deleteThis.
KeyValues* MakeEvent(const std::string& name, const EventKeys& keys) {
    KeyValues* event = new KeyValues(name.c_str());
    KeyValues* last = nullptr;
    for (const auto& key : keys) {
        KeyValues* value = new KeyValues(key.first.c_str());
        value->SetString(nullptr, key.second.c_str());
        if (last) {
            last->SetNextKey(value);
        } else {
            event->AddSubKey(value);
        }
        last = value;
    }
    return event;
}

void StandInEngine::FireEvent(const std::string& name, const EventKeys& keys) {
    KeyValues* event = MakeEvent(name, keys);
    FireEvent(event);
    // The record ends here, so a listener must not keep its pointer beyond the call.
    event->deleteThis();
}

// --- Console --------------------------------------------------------------------------------

void StandInEngine::RegisterConCommandBase(ConCommandBase* variable) {
    if (!variable) return;
    Note(RegisterCall{variable->GetName(), variable->GetFlags()});
    // The newest goes to the front, so the old head has to be read before the push_back below
    // changes what ConsoleList returns.
    variable->SetNext(ConsoleList());
    m_Registered.push_back(variable);
    m_RegisteredOwner.push_back(m_Plugins.empty() ? kNoOwner : m_Plugins[m_Current].id);
}

// The head is the latest registration, and the engine's own variables are the tail, or the whole
// list when nothing is registered.
ConCommandBase* StandInEngine::ConsoleList() const {
    return m_Registered.empty() ? m_EngineVariables.First() : m_Registered.back();
}

// Registered variables come before the engine's own, so a plug-in's variable hides an engine
// variable of that name; of two registered alike, the earlier is found. The IsCommand test is what
// makes the cast to ConVar valid.
ConVar* StandInEngine::FindVar(const std::string& name) const {
    for (ConCommandBase* base : m_Registered) {
        if (!base->IsCommand() && SameIgnoringAsciiCase(base->GetName(), name)) {
            return static_cast<ConVar*>(base);
        }
    }
    return m_EngineVariables.Find(name);
}

bool StandInEngine::SetVar(const std::string& name, const std::string& value) {
    ConVar* variable = FindVar(name);
    if (!variable) return false;
    variable->SetValue(value.c_str());
    return true;
}

void StandInEngine::Seed(int seed) { RandomSeed(seed); }

// --- Clients --------------------------------------------------------------------------------

namespace {

const char* ResultName(PLUGIN_RESULT result) {
    switch (result) {
        case PLUGIN_CONTINUE:
            return "continue";
        case PLUGIN_OVERRIDE:
            return "override";
        case PLUGIN_STOP:
            return "stop";
    }
    // A plug-in can return a number that is none of the enum's names.
    return "unknown";
}

// The longest reason a plug-in may give for refusing a client, its end included.
constexpr int kRejectRoom = 255;

}  // namespace

// Valid slots run from 1 to m_MaxClients, and slot 3 is entry 3 of the list. Slot 0, a slot past
// the clients and a time without a current list give null.
edict_t* StandInEngine::ClientEdict(int slot) {
    edict_t* list = EdictList();
    return list && slot >= 1 && slot <= m_MaxClients ? list + slot : nullptr;
}

void StandInEngine::NoteCallback(const char* name, int slot, const std::string& detail,
                                 const std::string& result, const std::string& refused) {
    // Tests the observer ahead of Note, so that without one the strings are not copied into a
    // ClientCallback.
    if (m_Observer) Note(ClientCallback{name, slot, UserIdOf(slot), detail, result, refused});
}

int StandInEngine::CurrentOwner() const {
    return m_Plugins.empty() ? kNoOwner : m_Plugins[m_Current].id;
}

// Takes a client through ClientConnect, NetworkIDValidated, ClientPutInServer and ClientActive,
// each finished for the unpaused plug-ins before the next begins. Returns the reason of a refusal,
// or an empty text. With no plug-in, or no edict for the slot, the record is made and no callback
// runs.
std::string StandInEngine::ConnectClient(int slot, int userid, const std::string& name,
                                         const std::string& network_id) {
    *RecordPlace(slot, true) = std::make_unique<PlayerRecord>(userid, name, network_id);
    edict_t* entity = ClientEdict(slot);
    if (m_Plugins.empty() || !entity) return "";
    During client(*this, Moment::kClient);
    std::string refused;
    EachPlugin([&](IServerPluginCallbacks& plugin) {
        bool allow = true;
        // One byte more than the plug-in is told of: if it fills all 255 and writes no end, the
        // zero set after the call still ends the text.
        char reject[kRejectRoom + 1] = "";
        const PLUGIN_RESULT result =
            plugin.ClientConnect(&allow, entity, name.c_str(), "loopback", reject, kRejectRoom);
        reject[kRejectRoom] = '\0';
        // allow alone decides; the returned result is merely noted.
        if (allow) {
            NoteCallback("ClientConnect", slot, name, ResultName(result));
            return true;
        }
        // Must not be empty, because a non-empty text is what tells the code after the loop that
        // the client was refused.
        refused = reject[0] ? reject : "refused by the plug-in";
        NoteCallback("ClientConnect", slot, name, ResultName(result), refused);
        return false;
    });
    if (!refused.empty()) {
        // A refused client leaves no record at all, where a disconnected one leaves its record
        // behind.
        RemoveRecord(slot);
        return refused;
    }
    EachPlugin([&](IServerPluginCallbacks& plugin) {
        const PLUGIN_RESULT result = plugin.NetworkIDValidated(name.c_str(), network_id.c_str());
        NoteCallback("NetworkIDValidated", slot, network_id, ResultName(result));
        return true;
    });
    EachPlugin([&](IServerPluginCallbacks& plugin) {
        plugin.ClientPutInServer(entity, name.c_str());
        NoteCallback("ClientPutInServer", slot, name);
        return true;
    });
    EachPlugin([&](IServerPluginCallbacks& plugin) {
        plugin.ClientActive(entity);
        NoteCallback("ClientActive", slot, "");
        return true;
    });
    return "";
}

void StandInEngine::DisconnectClient(int slot) {
    edict_t* entity = ClientEdict(slot);
    if (entity) {
        During client(*this, Moment::kClient);
        EachPlugin([&](IServerPluginCallbacks& plugin) {
            plugin.ClientDisconnect(entity);
            NoteCallback("ClientDisconnect", slot, "");
            return true;
        });
    }
    // After the callbacks, so that during ClientDisconnect a plug-in still finds the client
    // connected.
    Disconnect(slot);
    // The next client in this slot must not inherit the variables of this one.
    m_ClientVariables.erase(slot);
}

void StandInEngine::RenameClient(int slot, const std::string& name) {
    // Ahead of the callback, so that a plug-in reading the name in ClientSettingsChanged gets the
    // new one.
    Rename(slot, name);
    edict_t* entity = ClientEdict(slot);
    if (!entity) return;
    During client(*this, Moment::kClient);
    EachPlugin([&](IServerPluginCallbacks& plugin) {
        plugin.ClientSettingsChanged(entity);
        NoteCallback("ClientSettingsChanged", slot, name);
        return true;
    });
}

namespace {

// The words after the first, as the server hands them over: joined by blanks.
std::string ArgumentText(const std::vector<std::string>& words) {
    std::string text;
    for (size_t i = 1; i < words.size(); ++i) {
        if (i > 1) text += ' ';
        // Quotes keep a word with a blank, or an empty one, recognisable as one word: the words
        // say, hello there and x give "hello there" x.
        const bool quote = words[i].find(' ') != std::string::npos || words[i].empty();
        text += quote ? "\"" + words[i] + "\"" : words[i];
    }
    return text;
}

}  // namespace

PLUGIN_RESULT StandInEngine::RunClientCommand(int slot, const std::vector<std::string>& words) {
    edict_t* entity = ClientEdict(slot);
    if (m_Plugins.empty() || !entity || words.empty()) return PLUGIN_CONTINUE;
    // A callback may lead to another command being run inside this one; putting the words back
    // afterwards lets the outer command go on reading its own.
    const std::vector<std::string> saved_args = m_Args;
    const std::string saved_text = m_ArgsText;
    m_Args = words;
    m_ArgsText = ArgumentText(words);
    const std::string detail = words.front() + (m_ArgsText.empty() ? "" : " ") + m_ArgsText;
    PLUGIN_RESULT result = PLUGIN_CONTINUE;
    {
        During client(*this, Moment::kClient);
        // The first plug-in that takes the command ends its way.
        EachPlugin([&](IServerPluginCallbacks& plugin) {
            // This call counts clients from 0 while slots count from 1, so slot 1 is passed as 0.
            plugin.SetCommandClient(slot - 1);
            result = plugin.ClientCommand(entity);
            NoteCallback("ClientCommand", slot, detail, ResultName(result));
            // An answer other than PLUGIN_CONTINUE ends the round, and result still holds it for
            // the caller.
            return result == PLUGIN_CONTINUE;
        });
    }
    m_Args = saved_args;
    m_ArgsText = saved_text;
    return result;
}

void StandInEngine::SetClientVariable(int slot, const std::string& name, const std::string& value) {
    // Stored under the lower-case name, as AnswerQueries looks it up; setting it again overwrites
    // the value.
    m_ClientVariables[slot][LowerAscii(name)] = value;
}

// Queues the question; AnswerQueries replies at the end of a frame, and the cookie lets the asker
// match the reply. A slot without an edict or a connected record gets InvalidQueryCvarCookie, and
// no cookie number is used up.
QueryCvarCookie_t StandInEngine::StartQuery(int slot, const std::string& name) {
    PlayerRecord* record = Record(slot);
    if (!ClientEdict(slot) || !record || !record->IsConnected()) return InvalidQueryCvarCookie;
    const QueryCvarCookie_t cookie = m_NextCookie++;
    m_Queries.push_back({cookie, slot, name, CurrentOwner()});
    return cookie;
}

void StandInEngine::AnswerQueries() {
    std::vector<Query> queries;
    // The swap empties m_Queries before callbacks run: a query started inside an answer waits for
    // the next call and does not disturb the vector being walked.
    queries.swap(m_Queries);
    for (const Query& query : queries) {
        edict_t* entity = ClientEdict(query.slot);
        const auto asker =
            std::find_if(m_Plugins.begin(), m_Plugins.end(),
                         [&query](const LoadedPlugin& plugin) { return plugin.id == query.owner; });
        // Dropped without a reply: the asker is gone or lacks the newer callbacks, or the slot has
        // no edict now.
        if (asker == m_Plugins.end() || !asker->callbacks2 || !entity) continue;
        Turn turn(*this, static_cast<size_t>(asker - m_Plugins.begin()));
        const auto variables = m_ClientVariables.find(query.slot);
        const std::map<std::string, std::string>* known =
            variables == m_ClientVariables.end() ? nullptr : &variables->second;
        // With no variables for the slot, the empty iterator merely gives both branches one type;
        // intact tests known first, so it is not compared.
        const auto found = known ? known->find(LowerAscii(query.name)) : decltype(known->end()){};
        const bool intact = known && found != known->end();
        const std::string value = intact ? found->second : "";
        {
            During client(*this, Moment::kClient);
            m_pPlugin2->OnQueryCvarValueFinished(
                query.cookie, entity,
                intact ? eQueryCvarValueStatus_ValueIntact : eQueryCvarValueStatus_CvarNotFound,
                query.name.c_str(), value.c_str());
        }
        NoteCallback("OnQueryCvarValueFinished", query.slot,
                     query.name + (intact ? " = " + value : " (not found)"));
    }
}

// --- Frames ---------------------------------------------------------------------------------

void StandInEngine::RefreshGlobals() {
    ServerGlobals& globals = m_Globals;
    const float tick = 1.0f / kTickRate;
    globals.realtime = static_cast<float>(Clock());
    globals.framecount = static_cast<int>(m_Tick);
    globals.absoluteframetime = tick;
    globals.curtime = static_cast<float>(Clock());
    globals.frametime = tick;
    globals.maxClients = m_MaxClients;
    globals.tickcount = static_cast<int>(m_Tick);
    globals.interval_per_tick = tick;
    // mapname points into this string. Assigning it on a change alone leaves the text in place
    // while the map stays the same, so a pointer read earlier still works.
    if (m_GlobalsMapName != m_MapName) m_GlobalsMapName = m_MapName;
    globals.mapname = m_GlobalsMapName.c_str();
    globals.startspot = "";
    globals.deathmatch = true;
    globals.teamplay = true;
    globals.maxEntities = EdictCount();
}

// One pass is one tick. The clock moves first and the globals are derived from it, so GameFrame
// sees the new time; commands and queries come last, so what GameFrame queued is handled in the
// same frame.
void StandInEngine::RunFrames(long count) {
    for (long i = 0; i < count; ++i) {
        ++m_Tick;
        SetHostClock(Clock());
        RefreshGlobals();
        // The server simulates only while a level runs.
        if (m_LevelRunning) {
            During frame(*this, Moment::kGameFrame);
            EachPlugin([this](IServerPluginCallbacks& plugin) {
                plugin.GameFrame(m_LevelRunning);
                return true;
            });
        }
        // Outside the level test, so queued commands run between levels too.
        RunServerCommands();
        AnswerQueries();
    }
}

void StandInEngine::RunUntil(double seconds) {
    // Rounds to the nearest tick: at 66 ticks a second, 1.5 seconds is tick 99, and 0.01 seconds,
    // 0.66 of a tick, is tick 1. Counting from tick 0 keeps rounding errors from adding up over
    // several calls, and a time already reached runs nothing.
    const long target = static_cast<long>(seconds * kTickRate + 0.5);
    if (target > m_Tick) RunFrames(target - m_Tick);
}

// With a and b waiting, c put in front makes the order c, a, b; two texts put in front one after
// the other run in reverse.
void StandInEngine::QueueServerCommand(const std::string& text, bool in_front) {
    Note(ServerCommandQueued{text});
    if (in_front) {
        m_ServerCommands.insert(m_ServerCommands.begin(), text);
    } else {
        m_ServerCommands.push_back(text);
    }
}

void StandInEngine::RunServerCommands() {
    // A command that queues more runs them in turn; one that queues itself forever stops at
    // a depth no config reaches.
    constexpr int kMostDepth = 32;
    // Without a function to run them, commands stay queued. The depth counts how often
    // m_RunServerCommand has led back into this method.
    if (m_ServerCommands.empty() || !m_RunServerCommand || m_ServerCommandDepth >= kMostDepth) {
        return;
    }
    ++m_ServerCommandDepth;
    while (!m_ServerCommands.empty()) {
        // Copied and removed before it runs, because the command may put another in front or come
        // back here and drain the queue.
        const std::string text = m_ServerCommands.front();
        m_ServerCommands.erase(m_ServerCommands.begin());
        m_RunServerCommand(text);
    }
    --m_ServerCommandDepth;
}

// --- The match ------------------------------------------------------------------------------

void StandInEngine::SetTeam(int slot, int team) {
    if (PlayerRecord* record = Record(slot)) record->ChangeTeam(team);
}

// The victim's death counts even if the killer has no record; the killer's score needs both
// records.
void StandInEngine::CountKill(int killer, int victim) {
    PlayerRecord* dead = Record(victim);
    if (dead) {
        dead->AddScore(0, 1);
        dead->SetDead(true);
    }
    PlayerRecord* winner = Record(killer);
    if (!winner || !dead) return;
    // Killing oneself or a teammate costs a point. Teams 0 and 1 do not make teammates: two
    // players on team 2 give -1, team 2 against team 3 gives +1, and two players on team 1 give
    // +1.
    const bool own = killer == victim ||
                     (winner->GetTeamIndex() > 1 && winner->GetTeamIndex() == dead->GetTeamIndex());
    winner->AddScore(own ? -1 : 1, 0);
}

// Reaches the records in m_Records, disconnected ones included, but not those kept in
// m_OtherRecords.
void StandInEngine::Respawn() {
    for (auto& record : m_Records) {
        if (record) record->SetDead(false);
    }
}

// --- Console commands -----------------------------------------------------------------------

ConCommandBase* StandInEngine::FindCommand(const std::string& name) const {
    for (ConCommandBase* base : m_Registered) {
        if (base->IsCommand() && SameIgnoringAsciiCase(base->GetName(), name)) return base;
    }
    return nullptr;
}

// False when the first word names no registered command, or there are no words; nothing has been
// changed then.
bool StandInEngine::RunPluginCommand(const std::vector<std::string>& words) {
    ConCommandBase* command = words.empty() ? nullptr : FindCommand(words.front());
    if (!command) return false;
    const std::vector<std::string> saved_args = m_Args;
    const std::string saved_text = m_ArgsText;
    m_Args = words;
    m_ArgsText = ArgumentText(words);
    {
        During console(*this, Moment::kConsoleCommand);
        // The object comes from the plug-in, and the call goes through its own table to its
        // Dispatch. The cast relies on FindCommand returning bases whose IsCommand is true.
        static_cast<ConCommandTable*>(command)->Dispatch();
    }
    m_Args = saved_args;
    m_ArgsText = saved_text;
    return true;
}

// --- User messages ----------------------------------------------------------------------------

namespace {

// The game's user messages by type, in the order the game registers them.
const char* const kUserMessageNames[] = {
    "Geiger",     "Train",       "HudText",   "SayText",      "SayText2",
    "TextMsg",    "HudMsg",      "ResetHUD",  "GameTitle",    "ItemPickup",
    "ShowMenu",   "Shake",       "Fade",      "VGUIMenu",     "CloseCaption",
    "SendAudio",  "RawAudio",    "VoiceMask", "RequestState", "BarTime",
    "Damage",     "RadioText",   "HintText",  "ReloadEffect", "PlayerAnimEvent",
    "AmmoDenied", "UpdateRadar", "KillCam"};
// These are positions in the table above, counted from 0, so a name inserted there shifts them:
// ShowMenu is the eleventh name, hence 10.
constexpr int kSayText = 3;
constexpr int kSayText2 = 4;
constexpr int kTextMsg = 5;
constexpr int kShowMenu = 10;
constexpr int kHintText = 22;

// Reads a body as the plug-in's bit buffer wrote it: bits from the lowest of each byte up.
class BodyReader {
public:
    // Keeps a reference, so the body has to outlive the reader.
    explicit BodyReader(const std::vector<unsigned char>& body) : m_Body(body) {}
    bool AtEnd() const { return m_Bit >= m_Body.size() * 8; }
    // The first bit read becomes the lowest of the value. For the bytes 0x05 0x01, Bits(4) gives
    // 5, and Bits(8) then takes four bits from each byte and gives 0x10. At the end of the body it
    // stops and the missing upper bits stay 0. count must not exceed the width of unsigned.
    unsigned Bits(int count) {
        unsigned value = 0;
        for (int i = 0; i < count && !AtEnd(); ++i, ++m_Bit) {
            value |= static_cast<unsigned>((m_Body[m_Bit / 8] >> (m_Bit % 8)) & 1u) << i;
        }
        return value;
    }
    // Ends at a zero byte or at the end of the body. The zero is consumed, so the next call starts
    // with the next text.
    std::string Text() {
        std::string text;
        while (!AtEnd()) {
            const char c = static_cast<char>(Bits(8));
            if (c == '\0') break;
            text += c;
        }
        return text;
    }

private:
    const std::vector<unsigned char>& m_Body;
    size_t m_Bit = 0;
};

std::string Hexadecimal(const std::vector<unsigned char>& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char byte : bytes) {
        // Upper half first: 0x2f gives 2f.
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
    }
    return text;
}

}  // namespace

// False for a type outside the table, which ends a search that counts types up from 0. snprintf
// cuts a name longer than length and still ends it with a zero.
bool StandInEngine::ServerGame::GetUserMessageInfo(int msg_type, char* name, int length,
                                                   int& size) {
    const int known = static_cast<int>(sizeof(kUserMessageNames) / sizeof(kUserMessageNames[0]));
    if (msg_type < 0 || msg_type >= known) return false;
    if (name && length > 0)
        std::snprintf(name, static_cast<size_t>(length), "%s", kUserMessageNames[msg_type]);
    // In the Source SDK, -1 marks a message of variable length.
    size = -1;
    return true;
}

// Turns the finished message in m_UserMessage into texts and notes it; without an observer it is
// merely counted. Types with a case below are decoded, others are passed on in hexadecimal.
void StandInEngine::UserMessageEnded() {
    ++m_MessagesSent;
    if (!m_Observer) return;
    const OpenMessage& message = m_UserMessage;
    UserMessageSent sent{message.type, "", message.slots, {}, ""};
    const int known = static_cast<int>(sizeof(kUserMessageNames) / sizeof(kUserMessageNames[0]));
    if (message.type >= 0 && message.type < known) sent.name = kUserMessageNames[message.type];
    BodyReader body(message.body);
    switch (message.type) {
        case kSayText:
            // Read to move past it and not kept, so that Text starts on the first letter; the Bits
            // calls in the cases below do the same.
            body.Bits(8);  // the speaker's entity
            sent.texts.push_back(body.Text());
            break;
        case kSayText2:
            body.Bits(16);  // the speaker's entity, and whether it is chat
            while (!body.AtEnd()) sent.texts.push_back(body.Text());
            break;
        case kTextMsg:
            body.Bits(8);  // where the text is shown
            while (!body.AtEnd()) sent.texts.push_back(body.Text());
            break;
        case kShowMenu:
            body.Bits(32);  // the valid keys, the time shown, whether more follows
            sent.texts.push_back(body.Text());
            break;
        // 0x20 is the blank, the first printable ASCII character. A body starting with 0x01 loses
        // that byte, one starting with H, 0x48, is read from its first byte.
        case kHintText:
            // An older game wrote a byte in front of the text.
            if (!message.body.empty() && message.body[0] < 0x20) body.Bits(8);
            sent.texts.push_back(body.Text());
            break;
        default:
            sent.bytes = Hexadecimal(message.body);
            break;
    }
    // A text list ends where the body's padding starts.
    while (!sent.texts.empty() && sent.texts.back().empty() && message.type != kHintText) {
        // Zero bytes at the end read as empty texts: a, empty, empty becomes a, while an empty
        // text between two others stays. A hint keeps its single text even when that is empty.
        sent.texts.pop_back();
    }
    Note(sent);
}

}  // namespace standin
