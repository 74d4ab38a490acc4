// The stand-in engine's interface objects.
#include "host/standin/standin_interfaces.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <utility>
#include <vector>

namespace standin {

namespace {

// Longer than any command the plug-in sends; the buffer grows for a longer one.
constexpr size_t kFormatBufferStart = 256;

}  // namespace

// --- IVEngineServer ---------------------------------------------------------------------------

void StandInEngine::EngineServer::ClientCommand(edict_t* client, const char* format, ...) {
    static const char kCall[] = "IVEngineServer::ClientCommand";
    const bool judged =
        m_Engine.MayCall(kHeldEngineServer, kCall, {Moment::kGameEvent, Moment::kBetweenCallbacks});
    const int slot = m_Engine.ClientSlotFor(client, judged ? kCall : nullptr);
    // Formatted as the engine does, into one buffer that is reused for every command: once
    // when the text fits the buffer as it is, the common case, else again into a larger one.
    std::vector<char>& buffer = m_Engine.m_FormatBuffer;
    if (buffer.size() < kFormatBufferStart) buffer.resize(kFormatBufferStart);
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int length = format ? std::vsnprintf(buffer.data(), buffer.size(), format, args) : 0;
    if (length >= 0 && static_cast<size_t>(length) >= buffer.size()) {
        buffer.resize(static_cast<size_t>(length) + 1);
        length = std::vsnprintf(buffer.data(), buffer.size(), format, again);
    }
    va_end(again);
    va_end(args);
    if (length <= 0) buffer[0] = '\0';  // nothing, or an encoding error: an empty command
    m_Engine.ClientCommand(slot, buffer.data());
}

// --- IGameEventManager ------------------------------------------------------------------------

bool StandInEngine::GameEventManager::AddListener(IGameEventListener* listener,
                                                  bool /*server_side*/) {
    m_Engine.MayCall(kHeldGameEvents, "IGameEventManager::AddListener", {Moment::kLevelInit});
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
    m_Engine.MayCall(kHeldGameEvents, "IGameEventManager::RemoveListener",
                     {Moment::kLevelShutdown, Moment::kUnload});
    m_Engine.RemoveListener(listener);
}

// --- IPlayerInfoManager ----------------------------------------------------------------------

IPlayerInfo* StandInEngine::PlayerInfoManager::GetPlayerInfo(edict_t* entity) {
    static const char kCall[] = "IPlayerInfoManager::GetPlayerInfo";
    if (!m_Engine.MayCall(kHeldPlayerInfo, kCall,
                          {Moment::kGameEvent, Moment::kBetweenCallbacks})) {
        return nullptr;
    }
    // What a real server answers for another entity is anybody's guess: here, nothing.
    const int slot = m_Engine.ClientSlotFor(entity, kCall);
    return slot < 0 ? nullptr : m_Engine.Record(slot);
}

// --- IServerPluginHelpers ---------------------------------------------------------------------

void StandInEngine::PluginHelpers::CreateMessage(edict_t* client, DIALOG_TYPE kind, KeyValues* data,
                                                 IServerPluginCallbacks* plugin) {
    static const char kCall[] = "IServerPluginHelpers::CreateMessage";
    const bool judged =
        m_Engine.MayCall(kHeldHelpers, kCall, {Moment::kGameEvent, Moment::kBetweenCallbacks});
    m_Engine.CreateMessage(m_Engine.ClientSlotFor(client, judged ? kCall : nullptr), kind, data,
                           plugin);
}

void StandInEngine::PluginHelpers::ClientCommand(edict_t* /*client*/, const char* /*command*/) {
    ReportStrayCall("IServerPluginHelpers", SlotOf(&IServerPluginHelpers::ClientCommand),
                    "ClientCommand");
}

int StandInEngine::PluginHelpers::StartQueryCvarValue(edict_t* /*client*/, const char* /*name*/) {
    ReportStrayCall("IServerPluginHelpers", SlotOf(&IServerPluginHelpers::StartQueryCvarValue),
                    "StartQueryCvarValue");
    return -1;
}

// --- ICvarV02 ---------------------------------------------------------------------------------

void StandInEngine::Cvar::RegisterConCommandBase(ConCommandBase* variable) {
    m_Engine.MayCall(kHeldCvar, "ICvarV02::RegisterConCommandBase", {Moment::kLoad});
    m_Engine.RegisterConCommandBase(variable);
}

const char* StandInEngine::Cvar::GetCommandLineValue(const char* /*name*/) {
    ReportStrayCall("ICvarV02", SlotOf(&ICvarV02::GetCommandLineValue), "GetCommandLineValue");
    return nullptr;
}

ConVar* StandInEngine::Cvar::FindVar(const char* /*name*/) {
    using Mutable = ConVar* (ICvarV02::*)(const char*);
    ReportStrayCall("ICvarV02", SlotOf(static_cast<Mutable>(&ICvarV02::FindVar)), "FindVar");
    return nullptr;
}

const ConVar* StandInEngine::Cvar::FindVar(const char* /*name*/) const {
    using Const = const ConVar* (ICvarV02::*)(const char*) const;
    ReportStrayCall("ICvarV02", SlotOf(static_cast<Const>(&ICvarV02::FindVar)), "FindVar const");
    return nullptr;
}

ConCommandBase* StandInEngine::Cvar::GetCommands() {
    ReportStrayCall("ICvarV02", SlotOf(&ICvarV02::GetCommands), "GetCommands");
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
