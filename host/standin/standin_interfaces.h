// The stand-in engine's interface objects: each has the table the engine's own object has,
// does the stand-in's work in the slots the plug-in calls and reports a fault from every
// other slot.
#pragma once

#include "host/standin/standin_engine.h"
#include "host/standin/stray_calls.h"

namespace standin {

// clang-format off
class StandInEngine::EngineServer final : public IVEngineServer {
public:
    explicit EngineServer(StandInEngine& engine) : m_Engine(engine) {}
    void ClientCommand(edict_t* client, const char* format, ...) override;

private:
    QL_STRAY_SLOT(IVEngineServer, ChangeLevel)
    QL_STRAY_SLOT(IVEngineServer, IsMapValid)
    QL_STRAY_SLOT(IVEngineServer, IsDedicatedServer)
    QL_STRAY_SLOT(IVEngineServer, IsInEditMode)
    QL_STRAY_SLOT(IVEngineServer, PrecacheModel)
    QL_STRAY_SLOT(IVEngineServer, PrecacheSentenceFile)
    QL_STRAY_SLOT(IVEngineServer, PrecacheDecal)
    QL_STRAY_SLOT(IVEngineServer, PrecacheGeneric)
    QL_STRAY_SLOT(IVEngineServer, IsModelPrecached)
    QL_STRAY_SLOT(IVEngineServer, IsDecalPrecached)
    QL_STRAY_SLOT(IVEngineServer, IsGenericPrecached)
    QL_STRAY_SLOT(IVEngineServer, GetClusterForOrigin)
    QL_STRAY_SLOT(IVEngineServer, GetPVSForCluster)
    QL_STRAY_SLOT(IVEngineServer, CheckOriginInPVS)
    QL_STRAY_SLOT(IVEngineServer, CheckBoxInPVS)
    QL_STRAY_SLOT(IVEngineServer, GetPlayerUserId)
    QL_STRAY_SLOT(IVEngineServer, GetPlayerNetworkIDString)
    QL_STRAY_SLOT(IVEngineServer, GetEntityCount)
    QL_STRAY_SLOT(IVEngineServer, IndexOfEdict)
    QL_STRAY_SLOT(IVEngineServer, PEntityOfEntIndex)
    QL_STRAY_SLOT(IVEngineServer, GetPlayerNetInfo)
    QL_STRAY_SLOT(IVEngineServer, CreateEdict)
    QL_STRAY_SLOT(IVEngineServer, RemoveEdict)
    QL_STRAY_SLOT(IVEngineServer, PvAllocEntPrivateData)
    QL_STRAY_SLOT(IVEngineServer, FreeEntPrivateData)
    QL_STRAY_SLOT(IVEngineServer, SaveAllocMemory)
    QL_STRAY_SLOT(IVEngineServer, SaveFreeMemory)
    QL_STRAY_SLOT(IVEngineServer, EmitAmbientSound)
    QL_STRAY_SLOT(IVEngineServer, FadeClientVolume)
    QL_STRAY_SLOT(IVEngineServer, SentenceGroupPick)
    QL_STRAY_SLOT(IVEngineServer, SentenceGroupPickSequential)
    QL_STRAY_SLOT(IVEngineServer, SentenceIndexFromName)
    QL_STRAY_SLOT(IVEngineServer, SentenceNameFromIndex)
    QL_STRAY_SLOT(IVEngineServer, SentenceGroupIndexFromName)
    QL_STRAY_SLOT(IVEngineServer, SentenceGroupNameFromIndex)
    QL_STRAY_SLOT(IVEngineServer, SentenceLength)
    QL_STRAY_SLOT(IVEngineServer, ServerCommand)
    QL_STRAY_SLOT(IVEngineServer, ServerExecute)
    QL_STRAY_SLOT(IVEngineServer, LightStyle)
    QL_STRAY_SLOT(IVEngineServer, StaticDecal)
    QL_STRAY_SLOT(IVEngineServer, Message_DetermineMulticastRecipients)
    QL_STRAY_SLOT(IVEngineServer, EntityMessageBegin)
    QL_STRAY_SLOT(IVEngineServer, UserMessageBegin)
    QL_STRAY_SLOT(IVEngineServer, MessageEnd)
    QL_STRAY_SLOT(IVEngineServer, ClientPrintf)
    QL_STRAY_SLOT(IVEngineServer, Con_NPrintf)
    QL_STRAY_SLOT(IVEngineServer, Con_NXPrintf)
    QL_STRAY_SLOT(IVEngineServer, Cmd_Args)
    QL_STRAY_SLOT(IVEngineServer, Cmd_Argc)
    QL_STRAY_SLOT(IVEngineServer, Cmd_Argv)
    QL_STRAY_SLOT(IVEngineServer, SetView)
    QL_STRAY_SLOT(IVEngineServer, Time)
    QL_STRAY_SLOT(IVEngineServer, CrosshairAngle)
    QL_STRAY_SLOT(IVEngineServer, GetGameDir)
    QL_STRAY_SLOT(IVEngineServer, CompareFileTime)
    QL_STRAY_SLOT(IVEngineServer, LockNetworkStringTables)
    QL_STRAY_SLOT(IVEngineServer, CreateFakeClient)
    QL_STRAY_SLOT(IVEngineServer, GetClientConVarValue)
    QL_STRAY_SLOT(IVEngineServer, ParseFile)
    QL_STRAY_SLOT(IVEngineServer, CopyFile)
    QL_STRAY_SLOT(IVEngineServer, ResetPVS)
    QL_STRAY_SLOT(IVEngineServer, AddOriginToPVS)
    QL_STRAY_SLOT(IVEngineServer, SetAreaPortalState)
    QL_STRAY_SLOT(IVEngineServer, PlaybackTempEntity)
    QL_STRAY_SLOT(IVEngineServer, CheckHeadnodeVisible)
    QL_STRAY_SLOT(IVEngineServer, CheckAreasConnected)
    QL_STRAY_SLOT(IVEngineServer, GetArea)
    QL_STRAY_SLOT(IVEngineServer, GetAreaBits)
    QL_STRAY_SLOT(IVEngineServer, GetAreaPortalPlane)
    QL_STRAY_SLOT(IVEngineServer, ApplyTerrainMod)
    QL_STRAY_SLOT(IVEngineServer, LoadGameState)
    QL_STRAY_SLOT(IVEngineServer, LoadAdjacentEnts)
    QL_STRAY_SLOT(IVEngineServer, ClearSaveDir)
    QL_STRAY_SLOT(IVEngineServer, GetMapEntitiesString)
    QL_STRAY_SLOT(IVEngineServer, TextMessageGet)
    QL_STRAY_SLOT(IVEngineServer, LogPrint)
    QL_STRAY_SLOT(IVEngineServer, BuildEntityClusterList)
    QL_STRAY_SLOT(IVEngineServer, SolidMoved)
    QL_STRAY_SLOT(IVEngineServer, TriggerMoved)
    QL_STRAY_SLOT(IVEngineServer, CreateSpatialPartition)
    QL_STRAY_SLOT(IVEngineServer, DestroySpatialPartition)
    QL_STRAY_SLOT(IVEngineServer, DrawMapToScratchPad)
    QL_STRAY_SLOT(IVEngineServer, GetEntityTransmitBitsForClient)
    QL_STRAY_SLOT(IVEngineServer, IsPaused)
    QL_STRAY_SLOT(IVEngineServer, ForceExactFile)
    QL_STRAY_SLOT(IVEngineServer, ForceModelBounds)
    QL_STRAY_SLOT(IVEngineServer, ClearSaveDirAfterClientLoad)
    QL_STRAY_SLOT(IVEngineServer, SetFakeClientConVarValue)
    QL_STRAY_SLOT(IVEngineServer, InsertServerCommand)
    QL_STRAY_SLOT(IVEngineServer, ForceSimpleMaterial)
    QL_STRAY_SLOT(IVEngineServer, IsInCommentaryMode)

    StandInEngine& m_Engine;
};
// clang-format on

class StandInEngine::GameEventManager final : public IGameEventManager {
public:
    explicit GameEventManager(StandInEngine& engine) : m_Engine(engine) {}
    bool AddListener(IGameEventListener* listener, bool server_side) override;
    void RemoveListener(IGameEventListener* listener) override;

private:
    QL_STRAY_DESTRUCTOR_SLOTS(IGameEventManager)
    QL_STRAY_SLOT(IGameEventManager, LoadEventsFromFile)
    QL_STRAY_SLOT(IGameEventManager, Reset)
    QL_STRAY_SLOT(IGameEventManager, GetEvent)
    bool AddListener(IGameEventListener* listener, const char* event, bool server_side) override;
    QL_STRAY_SLOT(IGameEventManager, FireEvent)
    QL_STRAY_SLOT(IGameEventManager, FireEventServerOnly)
    QL_STRAY_SLOT(IGameEventManager, FireEventClientOnly)
    QL_STRAY_SLOT(IGameEventManager, SerializeKeyValues)
    QL_STRAY_SLOT(IGameEventManager, UnserializeKeyValue)

    StandInEngine& m_Engine;
};

class StandInEngine::PlayerInfoManager final : public IPlayerInfoManager {
public:
    explicit PlayerInfoManager(StandInEngine& engine) : m_Engine(engine) {}
    IPlayerInfo* GetPlayerInfo(edict_t* entity) override;

private:
    StandInEngine& m_Engine;
};

class StandInEngine::PluginHelpers final : public IServerPluginHelpers {
public:
    explicit PluginHelpers(StandInEngine& engine) : m_Engine(engine) {}
    void CreateMessage(edict_t* client, DIALOG_TYPE kind, KeyValues* data,
                       IServerPluginCallbacks* plugin) override;

private:
    void ClientCommand(edict_t* client, const char* command) override;
    int StartQueryCvarValue(edict_t* client, const char* name) override;

    StandInEngine& m_Engine;
};

class StandInEngine::Cvar final : public ICvarV02 {
public:
    explicit Cvar(StandInEngine& engine) : m_Engine(engine) {}
    void RegisterConCommandBase(ConCommandBase* variable) override;

private:
    const char* GetCommandLineValue(const char* name) override;
    ConVar* FindVar(const char* name) override;
    const ConVar* FindVar(const char* name) const override;
    ConCommandBase* GetCommands() override;

    StandInEngine& m_Engine;
};

// An interface the plug-in must obtain but never calls: every slot of its tables reports
// the call. The file system's object has a second table, as the engine's does.
struct InertInterface {
    const void* const* table;
    const void* const* second_table;
};

extern const InertInterface g_FileSystem;
extern const InertInterface g_EngineTrace;
extern const InertInterface g_EngineRandom;

}  // namespace standin
