// The engine's tables as the facts name their slots, for the reports of stray calls.
#include "slot_names.h"

#include "platform_abi.h"

// Holds the method names of the engine's interfaces and pairs each list with an interface name and
// a slot count in a descriptor. A descriptor is registered for an object's address, which lets a
// call on an unexpected slot be reported by interface and method. The position in a list is the
// slot number in the virtual table, so the order of entries is data, not style. Lists that differ
// between compilers or contain overloads use explicit indices; the others rely on order alone.
// Nothing here changes at run time.
static const char* const engine_server_names[ENGINE_SERVER_SLOTS] = {
    "ChangeLevel",
    "IsMapValid",
    "IsDedicatedServer",
    "IsInEditMode",
    "PrecacheModel",
    "PrecacheSentenceFile",
    "PrecacheDecal",
    "PrecacheGeneric",
    "IsModelPrecached",
    "IsDecalPrecached",
    "IsGenericPrecached",
    "GetClusterForOrigin",
    "GetPVSForCluster",
    "CheckOriginInPVS",
    "CheckBoxInPVS",
    "GetPlayerUserId",
    "GetPlayerNetworkIDString",
    "GetEntityCount",
    "IndexOfEdict",
    "PEntityOfEntIndex",
    "GetPlayerNetInfo",
    "CreateEdict",
    "RemoveEdict",
    "PvAllocEntPrivateData",
    "FreeEntPrivateData",
    "SaveAllocMemory",
    "SaveFreeMemory",
    "EmitAmbientSound",
    "FadeClientVolume",
    "SentenceGroupPick",
    "SentenceGroupPickSequential",
    "SentenceIndexFromName",
    "SentenceNameFromIndex",
    "SentenceGroupIndexFromName",
    "SentenceGroupNameFromIndex",
    "SentenceLength",
    "ServerCommand",
    "ServerExecute",
    "ClientCommand",
    "LightStyle",
    "StaticDecal",
    "Message_DetermineMulticastRecipients",
    "EntityMessageBegin",
    "UserMessageBegin",
    "MessageEnd",
    "ClientPrintf",
    "Con_NPrintf",
    "Con_NXPrintf",
    "Cmd_Args",
    "Cmd_Argc",
    "Cmd_Argv",
    "SetView",
    "Time",
    "CrosshairAngle",
    "GetGameDir",
    "CompareFileTime",
    "LockNetworkStringTables",
    "CreateFakeClient",
    "GetClientConVarValue",
    "ParseFile",
    "CopyFile",
    "ResetPVS",
    "AddOriginToPVS",
    "SetAreaPortalState",
    "PlaybackTempEntity",
    "CheckHeadnodeVisible",
    "CheckAreasConnected",
    "GetArea",
    "GetAreaBits",
    "GetAreaPortalPlane",
    "ApplyTerrainMod",
    "LoadGameState",
    "LoadAdjacentEnts",
    "ClearSaveDir",
    "GetMapEntitiesString",
    "TextMessageGet",
    "LogPrint",
    "BuildEntityClusterList",
    "SolidMoved",
    "TriggerMoved",
    "CreateSpatialPartition",
    "DestroySpatialPartition",
    "DrawMapToScratchPad",
    "GetEntityTransmitBitsForClient",
    "IsPaused",
    "ForceExactFile",
    "ForceModelBounds",
    "ClearSaveDirAfterClientLoad",
    "SetFakeClientConVarValue",
    "InsertServerCommand",
    "ForceSimpleMaterial",
    "IsInCommentaryMode"};

// The count comes from the same constant that sizes the name array, so a reader bounded by
// slot_count stays inside it. The array itself is positional: ChangeLevel is slot 0, ServerCommand
// slot 36 and IsInCommentaryMode slot 91. Leaving out one name would still compile, but would
// shift the later names down and leave a null at the end.
const struct interface_desc engine_server_desc = {"VEngineServer021", ENGINE_SERVER_SLOTS,
                                                  engine_server_names};

// A virtual destructor takes two slots in the Itanium C++ ABI and one with Microsoft's compiler,
// which moves everything after it. Indices are therefore counted from DESTRUCTOR_SLOTS: GetEvent
// is slot 4 with two destructor entries and slot 3 with one, FireEvent 8 or 7. The two AddListener
// overloads carry their parameters in the label, as the bare name would not tell them apart.
static const char* const event_manager_names[EVENT_MANAGER_SLOTS] = {
#if DESTRUCTOR_SLOTS == 2
    [0] = "destructor (complete object)",
    [1] = "destructor (deleting)",
#else
    [0] = "destructor (deleting)",
#endif
    [DESTRUCTOR_SLOTS + 0] = "LoadEventsFromFile",
    [DESTRUCTOR_SLOTS + 1] = "Reset",
    [DESTRUCTOR_SLOTS + 2] = "GetEvent",
    [SLOT_EVENT_MANAGER_ADD_LISTENER_FOR_EVENT] = "AddListener(listener, event, serverSide)",
    [SLOT_EVENT_MANAGER_ADD_LISTENER] = "AddListener(listener, serverSide)",
    [SLOT_EVENT_MANAGER_REMOVE_LISTENER] = "RemoveListener",
    [DESTRUCTOR_SLOTS + 6] = "FireEvent",
    [DESTRUCTOR_SLOTS + 7] = "FireEventServerOnly",
    [DESTRUCTOR_SLOTS + 8] = "FireEventClientOnly",
    [DESTRUCTOR_SLOTS + 9] = "SerializeKeyValues",
    [DESTRUCTOR_SLOTS + 10] = "UnserializeKeyValue",
};

// The slot count follows the destructor layout too, so name list and table have to be built with
// the same DESTRUCTOR_SLOTS.
const struct interface_desc event_manager_desc = {"GAMEEVENTSMANAGER001", EVENT_MANAGER_SLOTS,
                                                  event_manager_names};

// Position gives the slot: GetPlayerInfo is 0 and GetGlobalVars is 1.
static const char* const player_info_manager_names[PLAYER_INFO_MANAGER_SLOTS] = {"GetPlayerInfo",
                                                                                 "GetGlobalVars"};

const struct interface_desc player_info_manager_desc = {
    "PlayerInfoManager001", PLAYER_INFO_MANAGER_SLOTS, player_info_manager_names};

// Read row by row, four names to a row: GetName is slot 0, IsConnected 7, GetHealth 21 and
// GetLastUserCommand 23. A name inserted anywhere but at the end renumbers those behind it.
static const char* const player_info_names[PLAYER_INFO_SLOTS] = {
    "GetName",       "GetUserID",     "GetNetworkIDString", "GetTeamIndex",
    "ChangeTeam",    "GetFragCount",  "GetDeathCount",      "IsConnected",
    "GetArmorValue", "IsHLTV",        "IsPlayer",           "IsFakeClient",
    "IsDead",        "IsInAVehicle",  "IsObserver",         "GetAbsOrigin",
    "GetAbsAngles",  "GetPlayerMins", "GetPlayerMaxs",      "GetWeaponName",
    "GetModelName",  "GetHealth",     "GetMaxHealth",       "GetLastUserCommand"};

// The name is a label for reports rather than a version string to ask a factory for; player
// records are reached through the manager's GetPlayerInfo.
const struct interface_desc player_info_desc = {"IPlayerInfo (of PlayerInfoManager001)",
                                                PLAYER_INFO_SLOTS, player_info_names};

// CreateMessage has to stay first, since the helpers object replaces the stub in slot 0 with its
// own function and leaves the other two as stubs.
static const char* const plugin_helpers_names[PLUGIN_HELPERS_SLOTS] = {
    "CreateMessage", "ClientCommand", "StartQueryCvarValue"};

const struct interface_desc plugin_helpers_desc = {"ISERVERPLUGINHELPERS001", PLUGIN_HELPERS_SLOTS,
                                                   plugin_helpers_names};

// The FindVar overloads are placed by constants because compilers disagree on their order:
// Microsoft's reverses overloads declared together, the Itanium ABI keeps the declared order. The
// fixed entries take 0, 1 and 4, which leaves 2 and 3 for the pair.
static const char* const cvar_names[CVAR_SLOTS] = {
    [0] = "RegisterConCommandBase",
    [1] = "GetCommandLineValue",
    [SLOT_CVAR_FIND_VAR] = "FindVar",
    [SLOT_CVAR_FIND_VAR_CONST] = "FindVar const",
    [4] = "GetCommands",
};

const struct interface_desc cvar_desc = {"VEngineCvar002", CVAR_SLOTS, cvar_names};

// The fixed indices run from 0 to 5 and from 8 to 65, leaving 6 and 7 for the two Size overloads,
// whose order depends on the compiler. If one of their constants named a slot used below, the
// later entry would win and the Size label would vanish.
static const char* const file_system_names[FILE_SYSTEM_SLOTS] = {
    [SLOT_FILE_SYSTEM_SIZE_OF_HANDLE] = "Size(FileHandle_t)",
    [SLOT_FILE_SYSTEM_SIZE_OF_NAME] = "Size(const char*)",
    [0] = "Read",
    [1] = "Write",
    [2] = "Open",
    [3] = "Close",
    [4] = "Seek",
    [5] = "Tell",
    [8] = "Flush",
    [9] = "Precache",
    [10] = "FileExists",
    [11] = "IsFileWritable",
    [12] = "SetFileWritable",
    [13] = "GetFileTime",
    [14] = "RemoveAllSearchPaths",
    [15] = "AddSearchPath",
    [16] = "RemoveSearchPath",
    [17] = "RemoveFile",
    [18] = "RenameFile",
    [19] = "CreateDirHierarchy",
    [20] = "IsDirectory",
    [21] = "FileTimeToString",
    [22] = "IsOk",
    [23] = "EndOfFile",
    [24] = "ReadLine",
    [25] = "FPrintf",
    [26] = "LoadModule",
    [27] = "UnloadModule",
    [28] = "FindFirst",
    [29] = "FindNext",
    [30] = "FindIsDirectory",
    [31] = "FindClose",
    [32] = "GetLocalPath",
    [33] = "FullPathToRelativePath",
    [34] = "GetCurrentDirectory",
    [35] = "PrintOpenedFiles",
    [36] = "PrintSearchPaths",
    [37] = "SetWarningFunc",
    [38] = "SetWarningLevel",
    [39] = "AddLoggingFunc",
    [40] = "RemoveLoggingFunc",
    [41] = "AsyncFilePrefetch",
    [42] = "AsyncFileFinish",
    [43] = "AsyncFileAbort",
    [44] = "AsyncFileStatus",
    [45] = "AsyncFlush",
    [46] = "GetFilesystemStatistics",
    [47] = "WaitForResources",
    [48] = "GetWaitForResourcesProgress",
    [49] = "CancelWaitForResources",
    [50] = "HintResourceNeed",
    [51] = "IsFileImmediatelyAvailable",
    [52] = "GetLocalCopy",
    [53] = "FindOrAddFileName",
    [54] = "String",
    [55] = "IsOk2",
    [56] = "RemoveSearchPaths",
    [57] = "IsSteam",
    [58] = "MountSteamContent",
    [59] = "FindFirstEx",
    [60] = "MarkPathIDByRequestOnly",
    [61] = "AsyncFileSetPriority",
    [62] = "AddPackFile",
    [63] = "AsyncFileWrite",
    [64] = "AsyncFileAppendFile",
    [65] = "AsyncFileFinishAllWrites"};

// Describes the object's first table; the second one has its own descriptor, since registration
// goes by the address of the table pointer.
const struct interface_desc file_system_desc = {"VFileSystem012", FILE_SYSTEM_SLOTS,
                                                file_system_names};

// Numbering starts again at 0 in this second table: slot 3 is Init here but Close in the main file
// system table.
static const char* const app_system_names[APP_SYSTEM_SLOTS] = {
    "Connect", "Disconnect", "QueryInterface", "Init", "Shutdown"};

// An object with two polymorphic bases holds two table pointers. At 4 bytes each, the second sits
// at offset 4, and a call through it passes that address as self, so it needs a descriptor of its
// own.
const struct interface_desc file_system_app_system_desc = {
    "VFileSystem012 (its IAppSystem table at +4)", APP_SYSTEM_SLOTS, app_system_names};

// Slots 0 to 8 and 11 to 17 are fixed, leaving 9 and 10 for the EnumerateEntities overloads. Their
// labels list the parameters, so a report shows whether the ray or the box form was called.
static const char* const engine_trace_names[ENGINE_TRACE_SLOTS] = {
    [0] = "GetPointContents",
    [1] = "GetPointContents_Collideable",
    [2] = "ClipRayToEntity",
    [3] = "ClipRayToCollideable",
    [4] = "TraceRay",
    [5] = "SetupLeafAndEntityListRay",
    [6] = "SetupLeafAndEntityListBox",
    [7] = "TraceRayAgainstLeafAndEntityList",
    [8] = "SweepCollideable",
    [SLOT_TRACE_ENUMERATE_ALONG_RAY] = "EnumerateEntities(ray, triggers, enumerator)",
    [SLOT_TRACE_ENUMERATE_IN_BOX] = "EnumerateEntities(mins, maxs, enumerator)",
    [11] = "GetCollideable",
    [12] = "GetStatByIndex",
    [13] = "GetBrushesInAABB",
    [14] = "GetCollidableFromDisplacementsInAABB",
    [15] = "GetBrushInfo",
    [16] = "PointOutsideWorld",
    [17] = "GetLeafContainingPoint",
};

const struct interface_desc engine_trace_desc = {"EngineTraceServer003", ENGINE_TRACE_SLOTS,
                                                 engine_trace_names};

// Positional again: SetSeed is slot 0, RandomFloat 1 and RandomInt 2.
static const char* const random_stream_names[RANDOM_STREAM_SLOTS] = {"SetSeed", "RandomFloat",
                                                                     "RandomInt"};

const struct interface_desc random_stream_desc = {"VEngineRandom001", RANDOM_STREAM_SLOTS,
                                                  random_stream_names};
