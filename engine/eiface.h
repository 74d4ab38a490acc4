// The engine's server interface, VEngineServer021, with every slot's real signature: the
// version names a 92-slot table, and an engine of this generation hands out an object whose
// table goes on under the same version with eight slots more (92..99). No destructor and no
// overloads, so both platforms' compilers lay it out alike.
#pragma once

#include <cstddef>

#include "engine/platform.h"
#include "engine/sdk/edict.h"

#define INTERFACEVERSION_VENGINESERVER "VEngineServer021"
// Interfaces a plug-in may require without calling them.
#define FILESYSTEM_INTERFACE_VERSION "VFileSystem012"
#define INTERFACEVERSION_ENGINETRACE_SERVER "EngineTraceServer003"
#define VENGINE_SERVER_RANDOM_INTERFACE_VERSION "VEngineRandom001"

// Types the engine's slots name and no plug-in of ours looks into: only their addresses pass.
struct Vector;
struct QAngle;
class VPlane;
class INetChannelInfo;
class bf_write;
class ServerClass;
class IRecipientFilter;
class SendTable;
class ICollideable;
class ISpatialPartition;
class IScratchPad3D;
class CCheckTransmitInfo;
class CSharedEdictChangeInfo;
class IChangeInfoAccessor;
class PlayerBits;  // a bit set of the players
class EdictBits;   // a bit set of the edicts
struct client_textmessage_t;
struct PVSInfo_t;
struct con_nprint_s;
class CTerrainModParams;

// The answer's cookie of a client-variable query; -1: none was started.
typedef int QueryCvarCookie_t;
#define InvalidQueryCvarCookie (-1)

class IVEngineServer {
public:
    virtual void ChangeLevel(const char* map, const char* landmark) = 0;
    virtual int IsMapValid(const char* file_name) = 0;
    virtual bool IsDedicatedServer() = 0;
    virtual int IsInEditMode() = 0;
    virtual int PrecacheModel(const char* name, bool preload) = 0;
    virtual int PrecacheSentenceFile(const char* name, bool preload) = 0;
    virtual int PrecacheDecal(const char* name, bool preload) = 0;
    virtual int PrecacheGeneric(const char* name, bool preload) = 0;
    virtual bool IsModelPrecached(const char* name) const = 0;
    virtual bool IsDecalPrecached(const char* name) const = 0;
    // slot 10
    virtual bool IsGenericPrecached(const char* name) const = 0;
    virtual int GetClusterForOrigin(const Vector& origin) = 0;
    virtual int GetPVSForCluster(int cluster, int length, unsigned char* pvs) = 0;
    virtual bool CheckOriginInPVS(const Vector& origin, const unsigned char* pvs, int size) = 0;
    virtual bool CheckBoxInPVS(const Vector& mins, const Vector& maxs, const unsigned char* pvs,
                               int size) = 0;
    // The user id of the player of a client's edict; -1 for any other edict.
    virtual int GetPlayerUserId(const edict_t* entity) = 0;
    // The network id ("STEAM_0:1:2", "BOT") of the player of a client's edict, or null.
    virtual const char* GetPlayerNetworkIDString(const edict_t* entity) = 0;
    virtual int GetEntityCount() = 0;
    virtual int IndexOfEdict(const edict_t* entity) = 0;
    virtual edict_t* PEntityOfEntIndex(int index) = 0;
    // slot 20
    virtual INetChannelInfo* GetPlayerNetInfo(int player_index) = 0;
    virtual edict_t* CreateEdict(int force_index) = 0;
    virtual void RemoveEdict(edict_t* entity) = 0;
    virtual void* PvAllocEntPrivateData(long size) = 0;
    virtual void FreeEntPrivateData(void* data) = 0;
    virtual void* SaveAllocMemory(size_t count, size_t size) = 0;
    virtual void SaveFreeMemory(void* memory) = 0;
    virtual void EmitAmbientSound(int entity_index, const Vector& position, const char* sample,
                                  float volume, int sound_level, int flags, int pitch,
                                  float delay) = 0;
    virtual void FadeClientVolume(const edict_t* entity, float percent, float fade_out, float hold,
                                  float fade_in) = 0;
    virtual int SentenceGroupPick(int group, char* name, int length) = 0;
    // slot 30
    virtual int SentenceGroupPickSequential(int group, char* name, int length, int sentence,
                                            int reset) = 0;
    virtual int SentenceIndexFromName(const char* name) = 0;
    virtual const char* SentenceNameFromIndex(int index) = 0;
    virtual int SentenceGroupIndexFromName(const char* name) = 0;
    virtual const char* SentenceGroupNameFromIndex(int index) = 0;
    virtual float SentenceLength(int index) = 0;
    // Queues text for the server's console, which runs it at the end of the frame.
    virtual void ServerCommand(const char* text) = 0;
    // Runs the queued server commands now.
    virtual void ServerExecute() = 0;
    // Formats printf-style and has that one client run the text as a console command.
    virtual void ClientCommand(edict_t* client, const char* format, ...) QL_PRINTF(3, 4) = 0;
    virtual void LightStyle(int style, const char* value) = 0;
    // slot 40
    virtual void StaticDecal(const Vector& origin, int decal, int entity, int model,
                             bool low_priority) = 0;
    virtual void Message_DetermineMulticastRecipients(bool use_pas, const Vector& origin,
                                                      PlayerBits& players) = 0;
    virtual bf_write* EntityMessageBegin(int entity, ServerClass* entity_class, bool reliable) = 0;
    // Opens a user message of the game's type msg_type to the filter's players; the plug-in
    // writes its body into the buffer and closes it with MessageEnd.
    virtual bf_write* UserMessageBegin(IRecipientFilter* filter, int msg_type) = 0;
    virtual void MessageEnd() = 0;
    // Prints text in one client's console.
    virtual void ClientPrintf(edict_t* client, const char* text) = 0;
    virtual void Con_NPrintf(int position, const char* format, ...) = 0;
    virtual void Con_NXPrintf(const con_nprint_s* info, const char* format, ...) = 0;
    // The words of the command being run: all after the first, their count, one by index.
    virtual const char* Cmd_Args() = 0;
    virtual int Cmd_Argc() = 0;
    // slot 50
    virtual char* Cmd_Argv(int index) = 0;
    virtual void SetView(const edict_t* client, const edict_t* view_entity) = 0;
    // The server's time in seconds.
    virtual float Time() = 0;
    virtual void CrosshairAngle(const edict_t* client, float pitch, float yaw) = 0;
    // The game folder's name, into buffer.
    virtual void GetGameDir(char* buffer, int length) = 0;
    virtual int CompareFileTime(const char* file1, const char* file2, int* compare) = 0;
    virtual bool LockNetworkStringTables(bool lock) = 0;
    virtual edict_t* CreateFakeClient(const char* name) = 0;
    virtual const char* GetClientConVarValue(int client_index, const char* name) = 0;
    virtual const char* ParseFile(const char* data, char* token, int length) = 0;
    // slot 60
    virtual bool CopyFile(const char* source, const char* destination) = 0;
    virtual void ResetPVS(unsigned char* pvs, int size) = 0;
    virtual void AddOriginToPVS(const Vector& origin) = 0;
    virtual void SetAreaPortalState(int portal, int open) = 0;
    virtual void PlaybackTempEntity(IRecipientFilter& filter, float delay, const void* sender,
                                    const SendTable* table, int class_id) = 0;
    virtual int CheckHeadnodeVisible(int node, const unsigned char* pvs, int size) = 0;
    virtual int CheckAreasConnected(int area1, int area2) = 0;
    virtual int GetArea(const Vector& origin) = 0;
    virtual void GetAreaBits(int area, unsigned char* bits, int length) = 0;
    virtual bool GetAreaPortalPlane(const Vector& view_origin, int portal, VPlane* plane) = 0;
    // slot 70
    virtual void ApplyTerrainMod(int type, const CTerrainModParams& params) = 0;
    virtual bool LoadGameState(const char* map, bool create_players) = 0;
    virtual void LoadAdjacentEnts(const char* old_level, const char* landmark) = 0;
    virtual void ClearSaveDir() = 0;
    virtual const char* GetMapEntitiesString() = 0;
    virtual client_textmessage_t* TextMessageGet(const char* name) = 0;
    // Writes text into the server's log.
    virtual void LogPrint(const char* text) = 0;
    virtual void BuildEntityClusterList(edict_t* entity, PVSInfo_t* info) = 0;
    virtual void SolidMoved(edict_t* entity, ICollideable* collide, const Vector* previous) = 0;
    virtual void TriggerMoved(edict_t* entity) = 0;
    // slot 80
    virtual ISpatialPartition* CreateSpatialPartition(const Vector& mins, const Vector& maxs) = 0;
    virtual void DestroySpatialPartition(ISpatialPartition* partition) = 0;
    virtual void DrawMapToScratchPad(IScratchPad3D* pad, unsigned long flags) = 0;
    virtual const EdictBits* GetEntityTransmitBitsForClient(int client_index) = 0;
    virtual bool IsPaused() = 0;
    virtual void ForceExactFile(const char* name) = 0;
    virtual void ForceModelBounds(const char* name, const Vector& mins, const Vector& maxs) = 0;
    virtual void ClearSaveDirAfterClientLoad() = 0;
    virtual void SetFakeClientConVarValue(edict_t* entity, const char* name, const char* value) = 0;
    // Puts text at the front of the server's command queue.
    virtual void InsertServerCommand(const char* text) = 0;
    // slot 90
    virtual void ForceSimpleMaterial(const char* name) = 0;
    virtual int IsInCommentaryMode() = 0;
    // The slots that continue the table under the same version.
    virtual void SetAreaPortalStates(const int* portals, const int* open, int count) = 0;
    virtual void NotifyEdictFlagsChange(int edict) = 0;
    virtual const CCheckTransmitInfo* GetPrevCheckTransmitInfo(edict_t* entity) = 0;
    virtual CSharedEdictChangeInfo* GetSharedEdictChangeInfo() = 0;
    virtual void AllowImmediateEdictReuse() = 0;
    virtual bool IsInternalBuild() = 0;
    virtual IChangeInfoAccessor* GetChangeAccessor(const edict_t* entity) = 0;
    // Asks a client for one of its console variables; the answer reaches the plug-in later,
    // through OnQueryCvarValueFinished, with the cookie returned here.
    virtual QueryCvarCookie_t StartQueryCvarValue(edict_t* client, const char* name) = 0;

protected:
    ~IVEngineServer() = default;
};
