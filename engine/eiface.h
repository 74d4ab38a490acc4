// The engine's server interface, VEngineServer021: 92 slots, of which the plug-in calls one.
// Slots the plug-in never calls are declared in their place with no parameters: only their
// position matters here. A newer engine may hand out an object whose table continues past
// the last slot under the same version.
#pragma once

#include "engine/platform.h"
#include "engine/sdk/edict.h"

#define INTERFACEVERSION_VENGINESERVER "VEngineServer021"
// Interfaces a plug-in may require without calling them.
#define FILESYSTEM_INTERFACE_VERSION "VFileSystem012"
#define INTERFACEVERSION_ENGINETRACE_SERVER "EngineTraceServer003"
#define VENGINE_SERVER_RANDOM_INTERFACE_VERSION "VEngineRandom001"

class IVEngineServer {
public:
    virtual void ChangeLevel() = 0;
    virtual void IsMapValid() = 0;
    virtual void IsDedicatedServer() = 0;
    virtual void IsInEditMode() = 0;
    virtual void PrecacheModel() = 0;
    virtual void PrecacheSentenceFile() = 0;
    virtual void PrecacheDecal() = 0;
    virtual void PrecacheGeneric() = 0;
    virtual void IsModelPrecached() = 0;
    virtual void IsDecalPrecached() = 0;
    // slot 10
    virtual void IsGenericPrecached() = 0;
    virtual void GetClusterForOrigin() = 0;
    virtual void GetPVSForCluster() = 0;
    virtual void CheckOriginInPVS() = 0;
    virtual void CheckBoxInPVS() = 0;
    virtual void GetPlayerUserId() = 0;
    virtual void GetPlayerNetworkIDString() = 0;
    virtual void GetEntityCount() = 0;
    virtual void IndexOfEdict() = 0;
    virtual void PEntityOfEntIndex() = 0;
    // slot 20
    virtual void GetPlayerNetInfo() = 0;
    virtual void CreateEdict() = 0;
    virtual void RemoveEdict() = 0;
    virtual void PvAllocEntPrivateData() = 0;
    virtual void FreeEntPrivateData() = 0;
    virtual void SaveAllocMemory() = 0;
    virtual void SaveFreeMemory() = 0;
    virtual void EmitAmbientSound() = 0;
    virtual void FadeClientVolume() = 0;
    virtual void SentenceGroupPick() = 0;
    // slot 30
    virtual void SentenceGroupPickSequential() = 0;
    virtual void SentenceIndexFromName() = 0;
    virtual void SentenceNameFromIndex() = 0;
    virtual void SentenceGroupIndexFromName() = 0;
    virtual void SentenceGroupNameFromIndex() = 0;
    virtual void SentenceLength() = 0;
    virtual void ServerCommand() = 0;
    virtual void ServerExecute() = 0;
    // Formats printf-style and has that one client run the text as a console command.
    virtual void ClientCommand(edict_t* client, const char* format, ...) QL_PRINTF(3, 4) = 0;
    virtual void LightStyle() = 0;
    // slot 40
    virtual void StaticDecal() = 0;
    virtual void Message_DetermineMulticastRecipients() = 0;
    virtual void EntityMessageBegin() = 0;
    virtual void UserMessageBegin() = 0;
    virtual void MessageEnd() = 0;
    virtual void ClientPrintf() = 0;
    virtual void Con_NPrintf() = 0;
    virtual void Con_NXPrintf() = 0;
    virtual void Cmd_Args() = 0;
    virtual void Cmd_Argc() = 0;
    // slot 50
    virtual void Cmd_Argv() = 0;
    virtual void SetView() = 0;
    virtual void Time() = 0;
    virtual void CrosshairAngle() = 0;
    virtual void GetGameDir() = 0;
    virtual void CompareFileTime() = 0;
    virtual void LockNetworkStringTables() = 0;
    virtual void CreateFakeClient() = 0;
    virtual void GetClientConVarValue() = 0;
    virtual void ParseFile() = 0;
    // slot 60
    virtual void CopyFile() = 0;
    virtual void ResetPVS() = 0;
    virtual void AddOriginToPVS() = 0;
    virtual void SetAreaPortalState() = 0;
    virtual void PlaybackTempEntity() = 0;
    virtual void CheckHeadnodeVisible() = 0;
    virtual void CheckAreasConnected() = 0;
    virtual void GetArea() = 0;
    virtual void GetAreaBits() = 0;
    virtual void GetAreaPortalPlane() = 0;
    // slot 70
    virtual void ApplyTerrainMod() = 0;
    virtual void LoadGameState() = 0;
    virtual void LoadAdjacentEnts() = 0;
    virtual void ClearSaveDir() = 0;
    virtual void GetMapEntitiesString() = 0;
    virtual void TextMessageGet() = 0;
    virtual void LogPrint() = 0;
    virtual void BuildEntityClusterList() = 0;
    virtual void SolidMoved() = 0;
    virtual void TriggerMoved() = 0;
    // slot 80
    virtual void CreateSpatialPartition() = 0;
    virtual void DestroySpatialPartition() = 0;
    virtual void DrawMapToScratchPad() = 0;
    virtual void GetEntityTransmitBitsForClient() = 0;
    virtual void IsPaused() = 0;
    virtual void ForceExactFile() = 0;
    virtual void ForceModelBounds() = 0;
    virtual void ClearSaveDirAfterClientLoad() = 0;
    virtual void SetFakeClientConVarValue() = 0;
    virtual void InsertServerCommand() = 0;
    // slot 90
    virtual void ForceSimpleMaterial() = 0;
    virtual void IsInCommentaryMode() = 0;

protected:
    ~IVEngineServer() = default;
};
