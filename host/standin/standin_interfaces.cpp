// The stand-in engine's interface objects.
#include "host/standin/standin_interfaces.h"

#include <array>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/tier0/icommandline.h"
#include "host/standin/events_file.h"
#include "host/standin/plugin_objects.h"
#include "util/ascii_case.h"

namespace standin {

namespace {

// Longer than any command the plug-in sends; the buffer grows for a longer one.
constexpr size_t kFormatBufferStart = 256;

// Formats into buffer, which grows when the text does not fit; false for nothing or an
// encoding error (then buffer holds "").
void FormatInto(std::vector<char>& buffer, const char* format, va_list args) {
    // Guarantees at least one element, so writing buffer[0] below is valid even on first use, when
    // the vector is empty.
    if (buffer.size() < kFormatBufferStart) buffer.resize(kFormatBufferStart);
    va_list again;
    // The first vsnprintf uses up args, so the copy for a second pass has to be taken before it
    // runs.
    va_copy(again, args);
    int length = format ? std::vsnprintf(buffer.data(), buffer.size(), format, args) : 0;
    // vsnprintf returns the length without the terminator, so an exact fit counts as too small:
    // 256 characters in a 256-byte buffer resize it to 257 and format again from the copy.
    if (length >= 0 && static_cast<size_t>(length) >= buffer.size()) {
        buffer.resize(static_cast<size_t>(length) + 1);
        length = std::vsnprintf(buffer.data(), buffer.size(), format, again);
    }
    va_end(again);
    // Covers a null format, an empty result and a negative error return alike: the caller then
    // reads "" and not text left from an earlier command.
    if (length <= 0) buffer[0] = '\0';
}

}  // namespace

// --- IVEngineServer ---------------------------------------------------------------------------

int StandInEngine::EngineServer::IsMapValid(const char* file_name) {
    // Looks at the name alone: any non-empty string counts as a valid map, and no file is looked
    // up.
    return file_name && *file_name ? 1 : 0;
}

// Gives -1 when the entity has no client slot, the slot has no record, or the record is not
// connected.
int StandInEngine::EngineServer::GetPlayerUserId(const edict_t* entity) {
    const int slot = m_Engine.ClientSlotFor(entity, nullptr);
    PlayerRecord* record = slot < 0 ? nullptr : m_Engine.Record(slot);
    return record && record->IsConnected() ? record->GetUserID() : -1;
}

// Takes the same path as GetPlayerUserId, but the answer for no connected player is nullptr, not
// an empty string.
const char* StandInEngine::EngineServer::GetPlayerNetworkIDString(const edict_t* entity) {
    const int slot = m_Engine.ClientSlotFor(entity, nullptr);
    PlayerRecord* record = slot < 0 ? nullptr : m_Engine.Record(slot);
    return record && record->IsConnected() ? record->NetworkID().c_str() : nullptr;
}

// Anything outside the edict list answers 0, which is also the index of the list's first entry, so
// 0 alone does not tell a caller which case it met.
int StandInEngine::EngineServer::IndexOfEdict(const edict_t* entity) {
    const edict_t* list = m_Engine.EdictList();
    if (!list || !entity || entity < list || entity >= list + m_Engine.EdictCount()) return 0;
    return static_cast<int>(entity - list);
}

// The reverse of IndexOfEdict; an index below 0 or at EdictCount() and beyond gives nullptr.
edict_t* StandInEngine::EngineServer::PEntityOfEntIndex(int index) {
    edict_t* list = m_Engine.EdictList();
    return list && index >= 0 && index < m_Engine.EdictCount() ? list + index : nullptr;
}

void StandInEngine::EngineServer::ServerCommand(const char* text) {
    m_Engine.QueueServerCommand(text ? text : "", false);
}

// Differs from ServerCommand just in the flag passed to the queue; in both, null text is queued as
// "".
void StandInEngine::EngineServer::InsertServerCommand(const char* text) {
    m_Engine.QueueServerCommand(text ? text : "", true);
}

void StandInEngine::EngineServer::ClientCommand(edict_t* client, const char* format, ...) {
    static const char kCall[] = "IVEngineServer::ClientCommand";
    // The verdict does not stop the command. It decides whether the slot lookup below is given the
    // call's name or nullptr.
    const bool judged =
        m_Engine.MayCall(kHeldEngineServer, kCall, {Moment::kGameEvent, Moment::kBetweenCallbacks});
    const int slot = m_Engine.ClientSlotFor(client, judged ? kCall : nullptr);
    // Formatted as the engine does, into one buffer that is reused for every command.
    va_list args;
    va_start(args, format);
    // The buffer belongs to the engine object, so the pointer handed on below is good just until
    // the next ClientCommand formats over it or makes it grow.
    FormatInto(m_Engine.m_FormatBuffer, format, args);
    va_end(args);
    m_Engine.ClientCommand(slot, m_Engine.m_FormatBuffer.data());
}

void StandInEngine::EngineServer::ClientPrintf(edict_t* client, const char* text) {
    const int slot = m_Engine.ClientSlotFor(client, "IVEngineServer::ClientPrintf");
    // The slot lookup above runs with or without an observer; the note and its copy of the text
    // are made when someone is there to receive them.
    if (m_Engine.m_Observer) {
        m_Engine.Note(ClientPrinted{slot, m_Engine.UserIdOf(slot), text ? text : ""});
    }
}

void StandInEngine::EngineServer::LogPrint(const char* text) {
    if (m_Engine.m_Observer) m_Engine.Note(LogPrinted{text ? text : ""});
}

// The result points into the engine's stored arguments, so it lasts as long as they stay
// unchanged. An index out of range gets a shared empty string, not nullptr.
char* StandInEngine::EngineServer::Cmd_Argv(int index) {
    static char empty[1] = "";
    if (index < 0 || static_cast<size_t>(index) >= m_Engine.m_Args.size()) return empty;
    return m_Engine.m_Args[static_cast<size_t>(index)].data();
}

void StandInEngine::EngineServer::GetGameDir(char* buffer, int length) {
    if (!buffer || length <= 0) return;
    // snprintf cuts the name to fit and still terminates it: with length 4, a folder named
    // "cstrike" arrives as "cst".
    std::snprintf(buffer, static_cast<size_t>(length), "%s", m_Engine.m_GameFolderName.c_str());
}

const char* StandInEngine::EngineServer::GetClientConVarValue(int client_index, const char* name) {
    const auto client = m_Engine.m_ClientVariables.find(client_index);
    if (!name || client == m_Engine.m_ClientVariables.end()) return "";
    // The name is lowered before the lookup, so the per-client map has to hold its keys in lower
    // case for a match. An unknown client or variable gives "".
    const auto found = client->second.find(LowerAscii(name));
    return found == client->second.end() ? "" : found->second.c_str();
}

QueryCvarCookie_t StandInEngine::EngineServer::StartQueryCvarValue(edict_t* client,
                                                                   const char* name) {
    const int slot = m_Engine.ClientSlotFor(client, "IVEngineServer::StartQueryCvarValue");
    // Without a client slot no query is started, and the caller gets the invalid cookie straight
    // away.
    return slot < 0 ? InvalidQueryCvarCookie : m_Engine.StartQuery(slot, name ? name : "");
}

void StandInEngine::EngineServer::Con_NPrintf(int, const char*, ...) {
    // The arguments are ignored; the call is just reported, with the table slot worked out from
    // the method pointer instead of written by hand.
    ReportStrayCall("IVEngineServer", SlotOf(&IVEngineServer::Con_NPrintf), "Con_NPrintf");
}

void StandInEngine::EngineServer::Con_NXPrintf(const con_nprint_s*, const char*, ...) {
    ReportStrayCall("IVEngineServer", SlotOf(&IVEngineServer::Con_NXPrintf), "Con_NXPrintf");
}

bf_write* StandInEngine::EngineServer::UserMessageBegin(IRecipientFilter* filter, int msg_type) {
    OpenMessage& message = m_Engine.m_UserMessage;
    // There is one message record for the whole engine object, so messages cannot nest. After the
    // fault is noted, the new message replaces the recipients and body of the one that was open.
    if (message.open) {
        m_Engine.Fault("IVEngineServer::UserMessageBegin called with a user message open already");
    }
    message.open = true;
    message.type = msg_type;
    message.slots.clear();
    if (filter) {
        // The filter is called through RecipientFilterTable, so that type's virtual methods must
        // keep the same table positions as the filter the plug-in passes. A null filter leaves the
        // recipient list empty.
        const auto* recipients = reinterpret_cast<const RecipientFilterTable*>(filter);
        const int count = recipients->GetRecipientCount();
        for (int i = 0; i < count; ++i) message.slots.push_back(recipients->GetRecipientIndex(i));
    }
    // Clears what the previous message wrote, since the same array serves each message.
    std::memset(m_Body, 0, sizeof(m_Body));
    // The writer gets the array's size twice, in bytes and in bits. The plug-in writes through
    // this object as a bf_write, so MessageBuffer must match that class's layout field by field.
    m_Buffer = MessageBuffer{m_Body,
                             static_cast<int>(sizeof(m_Body)),
                             static_cast<int>(sizeof(m_Body)) * 8,
                             0,
                             false,
                             false,
                             "UserMessage"};
    return reinterpret_cast<bf_write*>(&m_Buffer);
}

void StandInEngine::EngineServer::MessageEnd() {
    OpenMessage& message = m_Engine.m_UserMessage;
    // With no open message there is no body to collect, so the fault is noted and the last message
    // is left as it was.
    if (!message.open) {
        m_Engine.Fault("IVEngineServer::MessageEnd called with no user message open");
        return;
    }
    const int bits = m_Buffer.current_bit < 0 ? 0 : m_Buffer.current_bit;
    // Rounds up to whole bytes, so 9 bits give (9 + 7) / 8 = 2 bytes. The cap keeps the copy
    // inside m_Body whatever position the writer reports.
    const size_t bytes = std::min(static_cast<size_t>(bits + 7) / 8, sizeof(m_Body));
    message.body.assign(m_Body, m_Body + bytes);
    // Runs after the body is filled in and before open is cleared, so the type, slots and body are
    // complete and the message still counts as open during this call.
    m_Engine.UserMessageEnded();
    message.open = false;
}

// --- IGameEventManager ------------------------------------------------------------------------

bool StandInEngine::GameEventManager::AddListener(IGameEventListener* listener,
                                                  bool /*server_side*/) {
    // The result is not used: a call at another moment is put to MayCall, and the listener is
    // added all the same.
    m_Engine.MayCall(kHeldGameEvents, "IGameEventManager::AddListener", {Moment::kLevelInit});
    m_Engine.AddListener(listener, nullptr);
    return true;
}

bool StandInEngine::GameEventManager::AddListener(IGameEventListener* listener, const char* event,
                                                  bool /*server_side*/) {
    m_Engine.MayCall(kHeldGameEvents, "IGameEventManager::AddListener", {Moment::kLevelInit});
    // The overload without a name passes nullptr for the event, so a missing name is refused here
    // and does not turn into that kind of subscription.
    if (!event || !*event) return false;
    m_Engine.AddListener(listener, event);
    return true;
}

void StandInEngine::GameEventManager::RemoveListener(IGameEventListener* listener) {
    // Two moments are accepted, level shutdown and unload; the listener is removed whatever the
    // verdict.
    m_Engine.MayCall(kHeldGameEvents, "IGameEventManager::RemoveListener",
                     {Moment::kLevelShutdown, Moment::kUnload});
    m_Engine.RemoveListener(listener);
}

bool StandInEngine::GameEventManager::FireEvent(KeyValues* event) {
    if (!event) return false;
    // The event is delivered but not freed by this method, unlike GameEventManager2::FireEvent,
    // which disposes of what it is given.
    m_Engine.Deliver(event);
    return true;
}

bool StandInEngine::GameEventManager::FireEventServerOnly(KeyValues* event) {
    return FireEvent(event);
}

// --- IGameEvent -------------------------------------------------------------------------------

bool StandInEngine::GameEvent::IsEmpty(const char* key) {
    // With a key, asks whether that key is missing; with null, whether the event has no keys at
    // all.
    return key ? m_Record->FindKey(key) == nullptr : m_Record->GetFirstSubKey() == nullptr;
}

bool StandInEngine::GameEvent::GetBool(const char* key, bool default_value) {
    // Goes through GetInt, so any non-zero number is true and the default travels as 1 or 0.
    return GetInt(key, default_value ? 1 : 0) != 0;
}

int StandInEngine::GameEvent::GetInt(const char* key, int default_value) {
    return m_Record->GetInt(key, default_value);
}

float StandInEngine::GameEvent::GetFloat(const char* key, float default_value) {
    KeyValues* found = m_Record->FindKey(key);
    if (!found) return default_value;
    // SetFloat stores its value as text, so strings are parsed here. Text that is not a number
    // gives 0, not the default, which is kept for a missing key.
    if (found->GetDataType() == KeyValues::TYPE_STRING) {
        return static_cast<float>(std::atof(found->GetString()));
    }
    return static_cast<float>(found->GetInt());
}

const char* StandInEngine::GameEvent::GetString(const char* key, const char* default_value) {
    KeyValues* found = m_Record->FindKey(key);
    if (!found) return default_value;
    if (found->GetDataType() == KeyValues::TYPE_INT) {
        // The text of a number is kept in the event itself, so the returned pointer holds until
        // the next GetString on the same event that meets an integer.
        m_Text = std::to_string(found->GetInt());
        return m_Text.c_str();
    }
    return found->GetString(nullptr, default_value);
}

void StandInEngine::GameEvent::SetFloat(const char* key, float value) {
    char text[64];
    // Writes six decimals, so 1.5 is stored as "1.500000" and 0.0000001 as "0.000000". The largest
    // float needs 39 digits, a point, six decimals and perhaps a sign, which fits in 64 bytes.
    std::snprintf(text, sizeof(text), "%f", static_cast<double>(value));
    m_Record->SetString(key, text);
}

// --- IGameEventManager2 -----------------------------------------------------------------------

// The events a plug-in describes need no loading here: any name may be fired. The file is
// read for the count a server answers.
int StandInEngine::GameEventManager::LoadEventsFromFile(const char* file_name) {
    return CountEventsInFile(file_name);
}

int StandInEngine::GameEventManager2::LoadEventsFromFile(const char* file_name) {
    return CountEventsInFile(file_name);
}

bool StandInEngine::GameEventManager2::AddListener(IGameEventListener2* listener, const char* name,
                                                   bool /*server_side*/) {
    m_Engine.MayCall(kHeldGameEvents2, "IGameEventManager2::AddListener", {Moment::kLevelInit});
    // The verdict above is not used; the caller's answer comes from the engine's own AddListener2.
    return m_Engine.AddListener2(listener, name);
}

bool StandInEngine::GameEventManager2::FindListener(IGameEventListener2* listener,
                                                    const char* name) {
    for (const Subscription& subscription : m_Engine.m_Listeners) {
        // Old and new listeners share one list, so the newer flag is checked along with the
        // pointer.
        if (subscription.listener != listener || !subscription.newer) continue;
        for (const std::string& heard : subscription.names) {
            // Event names match without regard to ASCII case; a null name matches nothing, so the
            // search ends in false.
            if (name && SameIgnoringAsciiCase(heard, name)) return true;
        }
    }
    return false;
}

void StandInEngine::GameEventManager2::RemoveListener(IGameEventListener2* listener) {
    m_Engine.RemoveListener2(listener);
}

// The caller holds the new event and must end it with one call, either FireEvent or FreeEvent. A
// null or empty name creates nothing.
IGameEvent* StandInEngine::GameEventManager2::CreateEvent(const char* name, bool /*force*/) {
    if (!name || !*name) return nullptr;
    return new GameEvent(new KeyValues(name), true);
}

bool StandInEngine::GameEventManager2::FireEvent(IGameEvent* event, bool /*dont_broadcast*/) {
    if (!event) return false;
    // The cast is unchecked, so the event must be a GameEvent, such as CreateEvent and
    // DuplicateEvent return.
    m_Engine.Deliver(static_cast<GameEvent*>(event)->Record());
    // Firing uses the event up: the caller must neither read it nor free it afterwards.
    FreeEvent(event);
    return true;
}

IGameEvent* StandInEngine::GameEventManager2::DuplicateEvent(IGameEvent* event) {
    if (!event) return nullptr;
    KeyValues* original = static_cast<GameEvent*>(event)->Record();
    KeyValues* copy = new KeyValues(original->GetName());
    // Walks one level of keys. Integers stay integers and other values are copied as strings,
    // which suits floats because SetFloat already stores them as text. The copy has its own
    // record, so it outlives the original.
    for (KeyValues* key = original->GetFirstSubKey(); key; key = key->GetNextKey()) {
        if (key->GetDataType() == KeyValues::TYPE_INT) {
            copy->SetInt(key->GetName(), key->GetInt());
        } else {
            copy->SetString(key->GetName(), key->GetString());
        }
    }
    return new GameEvent(copy, true);
}

void StandInEngine::GameEventManager2::FreeEvent(IGameEvent* event) {
    // Null is harmless here, as delete ignores it.
    delete static_cast<GameEvent*>(event);
}

// --- IPlayerInfoManager ----------------------------------------------------------------------

IPlayerInfo* StandInEngine::PlayerInfoManager::GetPlayerInfo(edict_t* entity) {
    static const char kCall[] = "IPlayerInfoManager::GetPlayerInfo";
    // Here the verdict does stop the call, unlike in ClientCommand: at a moment MayCall turns
    // down, the plug-in gets nullptr.
    if (!m_Engine.MayCall(kHeldPlayerInfo, kCall,
                          {Moment::kGameEvent, Moment::kBetweenCallbacks})) {
        return nullptr;
    }
    // What a real server answers for another entity is anybody's guess: here, nothing.
    const int slot = m_Engine.ClientSlotFor(entity, m_Engine.m_Strict ? kCall : nullptr);
    // The answer is the engine's own record for the slot, not a copy, so the caller must not
    // delete it.
    return slot < 0 ? nullptr : m_Engine.Record(slot);
}

ServerGlobals* StandInEngine::PlayerInfoManager::GetGlobalVars() {
    // The values are brought up to date before the pointer goes out. The same object is returned
    // each time, so a pointer kept from an earlier call sees the new values too.
    m_Engine.RefreshGlobals();
    return &m_Engine.m_Globals;
}

// --- IServerPluginHelpers ---------------------------------------------------------------------

void StandInEngine::PluginHelpers::CreateMessage(edict_t* client, DIALOG_TYPE kind, KeyValues* data,
                                                 IServerPluginCallbacks* plugin) {
    static const char kCall[] = "IServerPluginHelpers::CreateMessage";
    const bool judged =
        m_Engine.MayCall(kHeldHelpers, kCall, {Moment::kGameEvent, Moment::kBetweenCallbacks});
    // As in EngineServer::ClientCommand, the verdict just chooses whether the lookup gets a name.
    // The slot is passed on unchecked, so the engine's CreateMessage has to cope with a negative
    // one.
    m_Engine.CreateMessage(m_Engine.ClientSlotFor(client, judged ? kCall : nullptr), kind, data,
                           plugin);
}

void StandInEngine::PluginHelpers::ClientCommand(edict_t* client, const char* command) {
    static const char kCall[] = "IServerPluginHelpers::ClientCommand";
    const bool judged =
        m_Engine.MayCall(kHeldHelpers, kCall, {Moment::kGameEvent, Moment::kBetweenCallbacks});
    // The text is used as it stands, with no formatting, so a percent sign in it has no special
    // meaning. A null command becomes "".
    m_Engine.ClientCommand(m_Engine.ClientSlotFor(client, judged ? kCall : nullptr),
                           command ? command : "");
}

QueryCvarCookie_t StandInEngine::PluginHelpers::StartQueryCvarValue(edict_t* client,
                                                                    const char* name) {
    const int slot = m_Engine.ClientSlotFor(client, "IServerPluginHelpers::StartQueryCvarValue");
    return slot < 0 ? InvalidQueryCvarCookie : m_Engine.StartQuery(slot, name ? name : "");
}

// --- ICvarV02 and ICvar -------------------------------------------------------------------------

namespace {

// What the server's command line gives a console variable: the word after "+name".
const char* CommandLineValue(const char* name) {
    // Building a std::string from a null pointer is undefined, so null is answered first.
    if (!name) return nullptr;
    // For "hostname" this asks for the word after "+hostname". The cast picks the ParmValue
    // overload that returns text, with nullptr as the answer when the parameter is absent.
    return CommandLine_Tier0()->ParmValue((std::string("+") + name).c_str(),
                                          static_cast<const char*>(nullptr));
}

}  // namespace

void StandInEngine::Cvar::RegisterConCommandBase(ConCommandBase* variable) {
    m_Engine.MayCall(kHeldCvar, "ICvarV02::RegisterConCommandBase", {Moment::kLoad});
    // Cvar and Cvar3 both register into the same engine object, so a variable added through one
    // interface can be found through the other.
    m_Engine.RegisterConCommandBase(variable);
}

const char* StandInEngine::Cvar::GetCommandLineValue(const char* name) {
    return CommandLineValue(name);
}

ConVar* StandInEngine::Cvar::FindVar(const char* name) {
    // A null name is answered here and does not reach the engine's lookup.
    return name ? m_Engine.FindVar(name) : nullptr;
}

const ConVar* StandInEngine::Cvar::FindVar(const char* name) const {
    return name ? m_Engine.FindVar(name) : nullptr;
}

ConCommandBase* StandInEngine::Cvar::GetCommands() { return m_Engine.ConsoleList(); }

void StandInEngine::Cvar3::RegisterConCommandBase(ConCommandBase* variable) {
    m_Engine.MayCall(kHeldCvar, "ICvar::RegisterConCommandBase", {Moment::kLoad});
    m_Engine.RegisterConCommandBase(variable);
}

const char* StandInEngine::Cvar3::GetCommandLineValue(const char* name) {
    return CommandLineValue(name);
}

ConVar* StandInEngine::Cvar3::FindVar(const char* name) {
    return name ? m_Engine.FindVar(name) : nullptr;
}

const ConVar* StandInEngine::Cvar3::FindVar(const char* name) const {
    return name ? m_Engine.FindVar(name) : nullptr;
}

ConCommandBase* StandInEngine::Cvar3::GetCommands() { return m_Engine.ConsoleList(); }

void StandInEngine::Cvar3::UnlinkVariables(int flag) { m_Engine.Unlink(flag); }

void StandInEngine::Cvar3::InstallGlobalChangeCallback(ConVar::FnChangeCallback callback) {
    // Null is dropped on entry, which lets CallGlobalChangeCallback call each entry without a
    // check. Duplicates are kept, so a callback installed twice runs twice.
    if (callback) m_Engine.m_GlobalChangeCallbacks.push_back(callback);
}

void StandInEngine::Cvar3::CallGlobalChangeCallback(ConVar* variable, const char* old_value) {
    // Callbacks run in the order they were installed, each with the same variable and old value.
    for (ConVar::FnChangeCallback callback : m_Engine.m_GlobalChangeCallbacks) {
        callback(variable, old_value);
    }
}

// --- IPlayerInfo: what a world would know -------------------------------------------------------

namespace {

// The slot numbers passed in are written by hand, so they must follow the method order of
// IPlayerInfo and agree between the two platform branches below.
void ReportWorldSlot(const char* method, int slot) { ReportStrayCall("IPlayerInfo", slot, method); }

}  // namespace

#if defined(_WIN32)
// On Windows the place for the result is an explicit parameter that is also returned, standing in
// for the hidden pointer of a method that returns a structure by value. The other branch returns
// by value.
Vector* PlayerRecord::GetAbsOrigin(Vector* out) {
    ReportWorldSlot("GetAbsOrigin", 15);
    *out = Vector{};
    return out;
}
QAngle* PlayerRecord::GetAbsAngles(QAngle* out) {
    ReportWorldSlot("GetAbsAngles", 16);
    *out = QAngle{};
    return out;
}
Vector* PlayerRecord::GetPlayerMins(Vector* out) {
    ReportWorldSlot("GetPlayerMins", 17);
    *out = Vector{};
    return out;
}
Vector* PlayerRecord::GetPlayerMaxs(Vector* out) {
    ReportWorldSlot("GetPlayerMaxs", 18);
    *out = Vector{};
    return out;
}
// Reports the call and hands the caller's storage back with nothing written to it.
BotCommandRoom* PlayerRecord::GetLastUserCommand(BotCommandRoom* out) {
    ReportWorldSlot("GetLastUserCommand", 23);
    return out;
}
#else
// There is no world to ask, so these methods report the call and return a value-initialised
// result.
Vector PlayerRecord::GetAbsOrigin() {
    ReportWorldSlot("GetAbsOrigin", 15);
    return Vector{};
}
QAngle PlayerRecord::GetAbsAngles() {
    ReportWorldSlot("GetAbsAngles", 16);
    return QAngle{};
}
Vector PlayerRecord::GetPlayerMins() {
    ReportWorldSlot("GetPlayerMins", 17);
    return Vector{};
}
Vector PlayerRecord::GetPlayerMaxs() {
    ReportWorldSlot("GetPlayerMaxs", 18);
    return Vector{};
}
BotCommandRoom PlayerRecord::GetLastUserCommand() {
    ReportWorldSlot("GetLastUserCommand", 23);
    return BotCommandRoom{};
}
#endif

// --- Interfaces never called ------------------------------------------------------------------

namespace {

// Slot counts of the engine's objects.
enum Inert { kFileSystem, kFileSystemAppSystem, kEngineTrace };
// Indexed by the Inert values, so the order here must match the enum.
const char* const kInertNames[] = {"IFileSystem", "IFileSystem (app system table)", "IEngineTrace"};

// The interface and slot are template arguments, so each table entry is a function of its own that
// knows its position without reading any argument or object.
template <int Interface, int Slot>
void InertSlot() {
    ReportStrayCall(kInertNames[Interface], Slot, "a method the stand-in does not model");
}

template <int Interface, size_t... Slots>
std::array<const void*, sizeof...(Slots)> InertTable(std::index_sequence<Slots...>) {
    // Expands to one function address per index, in order, so entry n reports slot n; a sequence
    // of 5 gives slots 0 to 4.
    return {reinterpret_cast<const void*>(&InertSlot<Interface, static_cast<int>(Slots)>)...};
}

// Each count must cover the whole method table of its interface: a call to a slot past the end
// would read beyond the array instead of being reported.
const auto kFileSystemTable = InertTable<kFileSystem>(std::make_index_sequence<66>());
const auto kAppSystemTable = InertTable<kFileSystemAppSystem>(std::make_index_sequence<5>());
const auto kEngineTraceTable = InertTable<kEngineTrace>(std::make_index_sequence<18>());

}  // namespace

// Holds plain pointers into the arrays above, which live as long as the program, so the tables
// must stay defined before these objects. The file system has a second table, for its app system
// side.
const InertInterface g_FileSystem{kFileSystemTable.data(), kAppSystemTable.data()};
// This interface has a single table, so the second pointer is null.
const InertInterface g_EngineTrace{kEngineTraceTable.data(), nullptr};

}  // namespace standin
