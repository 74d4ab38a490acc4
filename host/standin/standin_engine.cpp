// The stand-in engine's interfaces, plug-in loading and what it tells its observer.
#include "host/standin/standin_engine.h"

#include <algorithm>
#include <cstring>

#include "engine/vstdlib/random.h"
#include "host/standin/standin_interfaces.h"
#include "host/standin/vstdlib/console_hooks.h"
#include "util/ascii_case.h"

namespace standin {

namespace {

StandInEngine* g_current = nullptr;

}  // namespace

void ReportStrayCall(const char* interface_name, int slot, const char* method) {
    if (!g_current) return;
    g_current->Fault(std::string(interface_name) + " slot " + std::to_string(slot) + " (" + method +
                     ") called: the plug-in has no business there");
}

StandInEngine::StandInEngine()
    : m_EngineServer(std::make_unique<EngineServer>(*this)),
      m_GameEventManager(std::make_unique<GameEventManager>(*this)),
      m_PlayerInfoManager(std::make_unique<PlayerInfoManager>(*this)),
      m_PluginHelpers(std::make_unique<PluginHelpers>(*this)),
      m_Cvar(std::make_unique<Cvar>(*this)) {
    g_current = this;
    SetConsoleOutputHook(&StandInEngine::ConsoleHook);
    SetConsoleHooks(&StandInEngine::NoticeHook, &ReportStrayCall);
}

StandInEngine::~StandInEngine() {
    if (m_pPlugin) UnloadPlugin();
    if (g_current != this) return;  // a newer engine has taken over
    SetConsoleOutputHook(nullptr);
    SetConsoleHooks(nullptr, nullptr);
    g_current = nullptr;
}

void StandInEngine::ConsoleHook(ConsoleLevel level, const char* text) {
    // Unobserved, the text is not even copied.
    if (g_current && g_current->m_Observer) g_current->Note(ConsoleText{level, text});
}

void StandInEngine::NoticeHook(ConVar* variable, const char* old_value) {
    if (!g_current) return;
    StandInEngine& engine = *g_current;
    if (engine.m_pPlugin && engine.m_Moment != Moment::kBetweenCallbacks) {
        engine.Fault(std::string("a change of ") + variable->GetName() + " told " +
                     NameOf(engine.m_Moment) + ": the plug-in never sets its variables itself");
    }
    if (engine.m_Observer) {
        engine.Note(
            ChangeNotice{variable->GetName(), old_value ? old_value : "", variable->GetString()});
    }
}

void StandInEngine::Fault(const std::string& text) {
    ++m_FaultCount;
    Note(EngineFault{text});
}

void StandInEngine::Note(const Happening& happening) {
    if (m_Observer) m_Observer(happening);
}

// --- Factories ------------------------------------------------------------------------------

void* StandInEngine::EngineFactory(const char* version, int* return_code) {
    return g_current ? g_current->Answer(Factory::kEngine, version, return_code) : nullptr;
}

void* StandInEngine::GameServerFactory(const char* version, int* return_code) {
    return g_current ? g_current->Answer(Factory::kGame, version, return_code) : nullptr;
}

void* StandInEngine::Answer(Factory factory, const char* version, int* return_code) {
    const std::string asked = version ? version : "";
    MayRequest(asked.c_str());
    void* given = nullptr;
    unsigned held = 0;
    if (!m_Withheld.count(asked)) {
        if (factory == Factory::kGame) {
            if (asked == INTERFACEVERSION_PLAYERINFOMANAGER) {
                given = static_cast<IPlayerInfoManager*>(m_PlayerInfoManager.get());
                held = kHeldPlayerInfo;
            }
        } else if (asked == INTERFACEVERSION_VENGINESERVER) {
            given = static_cast<IVEngineServer*>(m_EngineServer.get());
            held = kHeldEngineServer;
        } else if (asked == INTERFACEVERSION_GAMEEVENTSMANAGER) {
            given = static_cast<IGameEventManager*>(m_GameEventManager.get());
            held = kHeldGameEvents;
        } else if (asked == INTERFACEVERSION_ISERVERPLUGINHELPERS) {
            given = static_cast<IServerPluginHelpers*>(m_PluginHelpers.get());
            held = kHeldHelpers;
        } else if (asked == VENGINE_CVAR_INTERFACE_VERSION) {
            given = static_cast<ICvarV02*>(m_Cvar.get());
            held = kHeldCvar;
        } else if (asked == FILESYSTEM_INTERFACE_VERSION) {
            given = const_cast<InertInterface*>(&g_FileSystem);
        } else if (asked == INTERFACEVERSION_ENGINETRACE_SERVER) {
            given = const_cast<InertInterface*>(&g_EngineTrace);
        } else if (asked == VENGINE_SERVER_RANDOM_INTERFACE_VERSION) {
            given = const_cast<InertInterface*>(&g_EngineRandom);
        }
    }
    m_Held |= held;
    if (return_code) *return_code = given ? IFACE_OK : IFACE_FAILED;
    Note(FactoryRequest{factory, asked, given != nullptr});
    return given;
}

// --- The plug-in ----------------------------------------------------------------------------

bool StandInEngine::LoadPlugin(const std::string& path) {
    if (m_pPlugin) UnloadPlugin();
    m_LoadError.clear();
    m_Held = 0;

    bool ok = false;
    if (!m_Library.Open(path)) {
        m_LoadError = m_Library.Error();
    } else if (auto create =
                   reinterpret_cast<CreateInterfaceFn>(m_Library.Symbol("CreateInterface"));
               !create) {
        m_LoadError = path + " exports no CreateInterface";
    } else {
        int return_code = IFACE_FAILED;
        m_pPlugin = static_cast<IServerPluginCallbacks*>(
            create(INTERFACEVERSION_ISERVERPLUGINCALLBACKS, &return_code));
        if (!m_pPlugin) {
            m_LoadError = path + " offers no " INTERFACEVERSION_ISERVERPLUGINCALLBACKS;
        } else {
            During load(*this, Moment::kLoad);
            ok = m_pPlugin->Load(&StandInEngine::EngineFactory, &StandInEngine::GameServerFactory);
            if (!ok) m_LoadError = path + ": Load failed";
        }
    }

    Note(PluginLoaded{path, ok});
    if (!ok) {
        if (m_pPlugin) {
            UnloadPlugin();
        } else {
            m_Library.Close();
        }
        return false;
    }
    if (m_LevelRunning) {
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

void StandInEngine::UnloadPlugin() {
    if (!m_pPlugin) return;
    {
        During unload(*this, Moment::kUnload);
        m_pPlugin->Unload();
    }
    m_pPlugin = nullptr;
    m_Held = 0;
    m_Paused = false;
    WithdrawPluginVariables();
    // A listener left behind would point into the closed library.
    m_Listeners.clear();
    m_Library.Close();
    Note(PluginUnloaded{});
}

bool StandInEngine::PausePlugin() {
    if (!m_pPlugin || m_Paused) return false;
    During pause(*this, Moment::kPause);
    m_pPlugin->Pause();
    m_Paused = true;
    return true;
}

bool StandInEngine::UnpausePlugin() {
    if (!m_pPlugin || !m_Paused) return false;
    During unpause(*this, Moment::kPause);
    m_pPlugin->UnPause();
    m_Paused = false;
    return true;
}

void StandInEngine::WithdrawPluginVariables() {
    m_Registered.erase(std::remove_if(m_Registered.begin(), m_Registered.end(),
                                      [](ConCommandBase* variable) {
                                          return (variable->GetFlags() & FCVAR_PLUGIN) != 0;
                                      }),
                       m_Registered.end());
}

// --- Levels ---------------------------------------------------------------------------------

void StandInEngine::ChangeLevel(const std::string& map_name, int max_clients) {
    if (m_LevelRunning) LevelShutdown();
    LevelInit(map_name);
    ServerActivate(max_clients);
}

void StandInEngine::LevelInit(const std::string& map_name) {
    m_MapName = map_name;
    m_LevelRunning = true;
    During level_init(*this, Moment::kLevelInit);
    if (m_pPlugin) m_pPlugin->LevelInit(map_name.c_str());
}

void StandInEngine::ServerActivate(int max_clients) {
    const size_t entries = static_cast<size_t>(std::max(max_clients, 0)) + 1 + kLevelEntities;
    m_EdictLists.push_back(std::make_unique<std::vector<edict_t>>(entries));
    if (m_EdictLists.size() > 2) m_EdictLists.erase(m_EdictLists.begin());
    m_ListEnded = false;
    m_MaxClients = max_clients;
    During activate(*this, Moment::kServerActivate);
    if (m_pPlugin) m_pPlugin->ServerActivate(EdictList(), EdictCount(), max_clients);
}

void StandInEngine::LevelShutdown() {
    m_LevelRunning = false;
    m_ListEnded = true;
    During level_shutdown(*this, Moment::kLevelShutdown);
    if (m_pPlugin) m_pPlugin->LevelShutdown();
}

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

std::unique_ptr<PlayerRecord>* StandInEngine::RecordPlace(int slot, bool make_room) {
    if (slot < 0 || slot >= kIndexedSlots) {
        if (make_room) return &m_OtherRecords[slot];
        auto found = m_OtherRecords.find(slot);
        return found == m_OtherRecords.end() ? nullptr : &found->second;
    }
    const size_t index = static_cast<size_t>(slot);
    if (index >= m_Records.size()) {
        if (!make_room) return nullptr;
        m_Records.resize(index + 1);
    }
    return &m_Records[index];
}

void StandInEngine::Connect(int slot, int userid, const std::string& name) {
    *RecordPlace(slot, true) = std::make_unique<PlayerRecord>(userid, name);
}

void StandInEngine::Disconnect(int slot) {
    if (PlayerRecord* record = Record(slot)) record->SetConnected(false);
}

void StandInEngine::Rename(int slot, const std::string& name) {
    if (PlayerRecord* record = Record(slot)) record->SetName(name);
}

void StandInEngine::RemoveRecord(int slot) {
    if (std::unique_ptr<PlayerRecord>* place = RecordPlace(slot, false)) place->reset();
}

PlayerRecord* StandInEngine::Record(int slot) {
    std::unique_ptr<PlayerRecord>* place = RecordPlace(slot, false);
    return place ? place->get() : nullptr;
}

int StandInEngine::UserIdOf(int slot) {
    PlayerRecord* record = Record(slot);
    return record ? record->GetUserID() : 0;
}

// --- What clients receive -------------------------------------------------------------------

void StandInEngine::ClientCommand(int slot, const char* text) {
    ++m_CommandsSent;
    if (!m_Observer) return;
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
            m_ReadBytes += std::strlen(key->GetName()) + std::strlen(key->GetString()) +
                           static_cast<size_t>(key->GetInt()) + key->GetColor().GetRawColor();
        }
        return;
    }
    HudReceived& hud = std::get<HudReceived>(m_Message);
    hud.slot = slot;
    hud.userid = UserIdOf(hud.slot);
    hud.kind = static_cast<int>(kind);
    hud.sent_by_plugin = plugin == m_pPlugin;
    hud.name.assign(data ? data->GetName() : "");
    size_t count = 0;
    for (KeyValues* key = data ? data->GetFirstSubKey() : nullptr; key; key = key->GetNextKey()) {
        if (hud.keys.size() == count) hud.keys.emplace_back();
        HudKey& read = hud.keys[count++];
        read.name.assign(key->GetName());
        read.type = key->GetDataType();
        read.text.assign(read.type == KeyValues::TYPE_STRING ? key->GetString() : "");
        read.integer = read.type == KeyValues::TYPE_INT ? key->GetInt() : 0;
        read.color = read.type == KeyValues::TYPE_COLOR ? key->GetColor() : Color();
    }
    hud.keys.resize(count);
    Note(m_Message);
}

// --- Events ---------------------------------------------------------------------------------

void StandInEngine::AddListener(IGameEventListener* listener) {
    Note(ListenerCall{true});
    if (listener &&
        std::find(m_Listeners.begin(), m_Listeners.end(), listener) == m_Listeners.end()) {
        m_Listeners.push_back(listener);
    }
}

void StandInEngine::RemoveListener(IGameEventListener* listener) {
    Note(ListenerCall{false});
    m_Listeners.erase(std::remove(m_Listeners.begin(), m_Listeners.end(), listener),
                      m_Listeners.end());
}

void StandInEngine::FireEvent(KeyValues* event) {
    // A listener may unsubscribe while it handles the event; the copy keeps its storage.
    m_Firing.assign(m_Listeners.begin(), m_Listeners.end());
    During game_event(*this, Moment::kGameEvent);
    for (IGameEventListener* listener : m_Firing) listener->FireGameEvent(event);
}

std::string BuiltPluginPath() { return ExecutableDirectory() + "/" + QL_PLUGIN_FILE; }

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
    event->deleteThis();
}

// --- Console --------------------------------------------------------------------------------

void StandInEngine::RegisterConCommandBase(ConCommandBase* variable) {
    Note(RegisterCall{variable->GetName(), variable->GetFlags()});
    m_Registered.push_back(variable);
}

ConVar* StandInEngine::FindVar(const std::string& name) const {
    for (ConCommandBase* base : m_Registered) {
        if (!base->IsCommand() && SameIgnoringAsciiCase(base->GetName(), name)) {
            return static_cast<ConVar*>(base);
        }
    }
    return nullptr;
}

bool StandInEngine::SetVar(const std::string& name, const std::string& value) {
    ConVar* variable = FindVar(name);
    if (!variable) return false;
    variable->SetValue(value.c_str());
    return true;
}

void StandInEngine::Seed(int seed) { RandomSeed(seed); }

}  // namespace standin
