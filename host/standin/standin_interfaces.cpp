// The stand-in engine's interface objects.
#include "host/standin/standin_interfaces.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <utility>

namespace standin {

// --- IVEngineServer ---------------------------------------------------------------------------

void StandInEngine::EngineServer::ClientCommand(edict_t* client, const char* format, ...) {
    // Formatted as the engine does, into one buffer that is reused for every command.
    std::string& text = m_Engine.m_FormatBuffer;
    va_list args;
    va_start(args, format);
    va_list measure;
    va_copy(measure, args);
    const int length = format ? std::vsnprintf(nullptr, 0, format, measure) : 0;
    va_end(measure);
    text.assign(length > 0 ? static_cast<size_t>(length) + 1 : 1, '\0');
    if (length > 0) std::vsnprintf(&text[0], text.size(), format, args);
    va_end(args);
    text.resize(length > 0 ? static_cast<size_t>(length) : 0);
    m_Engine.ClientCommand(client, text.c_str());
}

// --- IGameEventManager ------------------------------------------------------------------------

bool StandInEngine::GameEventManager::AddListener(IGameEventListener* listener,
                                                  bool /*server_side*/) {
    m_Engine.AddListener(listener);
    return true;
}

bool StandInEngine::GameEventManager::AddListener(IGameEventListener* /*listener*/,
                                                  const char* /*event*/, bool /*server_side*/) {
    using Named = bool (IGameEventManager::*)(IGameEventListener*, const char*, bool);
    ReportStrayCall("IGameEventManager",
                    SlotOf(static_cast<Named>(&IGameEventManager::AddListener)),
                    "AddListener(listener, event, server_side)");
    return false;
}

void StandInEngine::GameEventManager::RemoveListener(IGameEventListener* listener) {
    m_Engine.RemoveListener(listener);
}

// --- IServerPluginHelpers ---------------------------------------------------------------------

void StandInEngine::PluginHelpers::ClientCommand(edict_t* /*client*/, const char* /*command*/) {
    ReportStrayCall("IServerPluginHelpers", SlotOf(&IServerPluginHelpers::ClientCommand),
                    "ClientCommand");
}

int StandInEngine::PluginHelpers::StartQueryCvarValue(edict_t* /*client*/, const char* /*name*/) {
    ReportStrayCall("IServerPluginHelpers", SlotOf(&IServerPluginHelpers::StartQueryCvarValue),
                    "StartQueryCvarValue");
    return -1;
}

// --- ICvar ------------------------------------------------------------------------------------

const char* StandInEngine::Cvar::GetCommandLineValue(const char* /*name*/) {
    ReportStrayCall("ICvar", SlotOf(&ICvar::GetCommandLineValue), "GetCommandLineValue");
    return nullptr;
}

ConVar* StandInEngine::Cvar::FindVar(const char* /*name*/) {
    using Mutable = ConVar* (ICvar::*)(const char*);
    ReportStrayCall("ICvar", SlotOf(static_cast<Mutable>(&ICvar::FindVar)), "FindVar");
    return nullptr;
}

const ConVar* StandInEngine::Cvar::FindVar(const char* /*name*/) const {
    using Const = const ConVar* (ICvar::*)(const char*) const;
    ReportStrayCall("ICvar", SlotOf(static_cast<Const>(&ICvar::FindVar)), "FindVar const");
    return nullptr;
}

ConCommandBase* StandInEngine::Cvar::GetCommands() {
    ReportStrayCall("ICvar", SlotOf(&ICvar::GetCommands), "GetCommands");
    return nullptr;
}

// --- IPlayerInfo ------------------------------------------------------------------------------

const char* PlayerRecord::GetNetworkIDString() {
    ReportStrayCall("IPlayerInfo", SlotOf(&IPlayerInfo::GetNetworkIDString), "GetNetworkIDString");
    return "";
}

int PlayerRecord::GetTeamIndex() {
    ReportStrayCall("IPlayerInfo", SlotOf(&IPlayerInfo::GetTeamIndex), "GetTeamIndex");
    return 0;
}

void PlayerRecord::ChangeTeam(int /*team*/) {
    ReportStrayCall("IPlayerInfo", SlotOf(&IPlayerInfo::ChangeTeam), "ChangeTeam");
}

int PlayerRecord::GetFragCount() {
    ReportStrayCall("IPlayerInfo", SlotOf(&IPlayerInfo::GetFragCount), "GetFragCount");
    return 0;
}

int PlayerRecord::GetDeathCount() {
    ReportStrayCall("IPlayerInfo", SlotOf(&IPlayerInfo::GetDeathCount), "GetDeathCount");
    return 0;
}

int PlayerRecord::GetArmorValue() {
    ReportStrayCall("IPlayerInfo", SlotOf(&IPlayerInfo::GetArmorValue), "GetArmorValue");
    return 0;
}

// --- Interfaces never called ------------------------------------------------------------------

namespace {

// Slot counts of the engine's objects.
enum Inert { kFileSystem, kFileSystemAppSystem, kEngineTrace, kEngineRandom };
const char* const kInertNames[] = {"IFileSystem", "IFileSystem (app system table)", "IEngineTrace",
                                   "IUniformRandomStream"};

template <int Interface, int Slot>
void InertSlot() {
    ReportStrayCall(kInertNames[Interface], Slot, "a method the plug-in never calls");
}

template <int Interface, size_t... Slots>
std::array<const void*, sizeof...(Slots)> InertTable(std::index_sequence<Slots...>) {
    return {reinterpret_cast<const void*>(&InertSlot<Interface, static_cast<int>(Slots)>)...};
}

const auto kFileSystemTable = InertTable<kFileSystem>(std::make_index_sequence<66>());
const auto kAppSystemTable = InertTable<kFileSystemAppSystem>(std::make_index_sequence<5>());
const auto kEngineTraceTable = InertTable<kEngineTrace>(std::make_index_sequence<18>());
const auto kEngineRandomTable = InertTable<kEngineRandom>(std::make_index_sequence<3>());

}  // namespace

const InertInterface g_FileSystem{kFileSystemTable.data(), kAppSystemTable.data()};
const InertInterface g_EngineTrace{kEngineTraceTable.data(), nullptr};
const InertInterface g_EngineRandom{kEngineRandomTable.data(), nullptr};

}  // namespace standin
