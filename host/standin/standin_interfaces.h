// The stand-in engine's interface objects: each has the table the engine's own object has,
// does the stand-in's work in the slots the plug-in calls and reports a fault from every
// other slot.
#pragma once

#include "host/standin/standin_engine.h"
#include "engine/servergame.h"
#include "engine/vstdlib/random.h"
#include "host/standin/stray_calls.h"

namespace standin {

// clang-format off
class StandInEngine::EngineServer final : public IVEngineServer {
public:
    // The engine is held by reference and not owned, so it must outlive this object. Most methods
    // keep nothing of their own: they read or change the engine's members through m_Engine, which
    // a class nested in StandInEngine may do even where those members are private.
    explicit EngineServer(StandInEngine& engine) : m_Engine(engine) {}

    int IsMapValid(const char* file_name) override;
    bool IsDedicatedServer() override { return true; }
    int IsInEditMode() override { return 0; }
    // The four Precache methods ignore the name and draw on one shared counter, taking its value
    // before the increment. With m_NextPrecache at 5, a model and then a decal get 5 and 6, and
    // the counter is left at 7. Asking twice for the same name therefore gives two different
    // numbers.
    int PrecacheModel(const char*, bool) override { return m_Engine.m_NextPrecache++; }
    int PrecacheSentenceFile(const char*, bool) override { return m_Engine.m_NextPrecache++; }
    int PrecacheDecal(const char*, bool) override { return m_Engine.m_NextPrecache++; }
    int PrecacheGeneric(const char*, bool) override { return m_Engine.m_NextPrecache++; }
    // The three Is...Precached answers do not look at the counter or at any list: a name that was
    // never precached is reported as precached too.
    bool IsModelPrecached(const char*) const override { return true; }
    bool IsDecalPrecached(const char*) const override { return true; }
    bool IsGenericPrecached(const char*) const override { return true; }
    int GetPlayerUserId(const edict_t* entity) override;
    const char* GetPlayerNetworkIDString(const edict_t* entity) override;
    int GetEntityCount() override { return m_Engine.EdictCount(); }
    int IndexOfEdict(const edict_t* entity) override;
    edict_t* PEntityOfEntIndex(int index) override;
    void ServerCommand(const char* text) override;
    void ServerExecute() override { m_Engine.RunServerCommands(); }
    // The ellipsis has to stay in the signature. On 32-bit Windows a variadic method takes its
    // object on the stack and not in a register, so a fixed parameter list would read the caller's
    // arguments from the wrong places.
    void ClientCommand(edict_t* client, const char* format, ...) override;
    // Opens a message whose body the plug-in writes through the returned pointer until it calls
    // MessageEnd. This object has one m_Buffer and one m_Body, so there is room for a single open
    // message: each Begin needs its End before the next Begin.
    bf_write* UserMessageBegin(IRecipientFilter* filter, int msg_type) override;
    void MessageEnd() override;
    void ClientPrintf(edict_t* client, const char* text) override;
    // The pointer leads into m_ArgsText itself, so it is good only until that string is changed or
    // destroyed. A caller that needs the text for longer has to copy it.
    const char* Cmd_Args() override { return m_Engine.m_ArgsText.c_str(); }
    // The count comes from m_Args while Cmd_Args reads m_ArgsText. These are separate members, so
    // code that sets up a command must fill both, or the plug-in sees a text and a count that
    // disagree. An empty m_Args gives 0.
    int Cmd_Argc() override { return static_cast<int>(m_Engine.m_Args.size()); }
    char* Cmd_Argv(int index) override;
    // The interface returns a float, which limits how finely a long run can be timed: with its
    // 24-bit significand, values between 16384 and 32768 seconds are 1/512 of a second apart, so
    // two close clock readings can come out equal.
    float Time() override { return static_cast<float>(m_Engine.Clock()); }
    void GetGameDir(char* buffer, int length) override;
    // The requested state is ignored and nothing is remembered, so true here says nothing about
    // whether the tables were locked before.
    bool LockNetworkStringTables(bool) override { return true; }
    const char* GetClientConVarValue(int client_index, const char* name) override;
    void LogPrint(const char* text) override;
    bool IsPaused() override { return false; }
    void InsertServerCommand(const char* text) override;
    int IsInCommentaryMode() override { return 0; }
    bool IsInternalBuild() override { return false; }
    // The variable's value does not come back from this call. The caller gets a cookie, with which
    // it can match a later answer to the question it asked.
    QueryCvarCookie_t StartQueryCvarValue(edict_t* client, const char* name) override;

private:
    // These overrides are private, yet the plug-in still reaches them: access is checked against
    // the type of the pointer, and a call through IVEngineServer is dispatched here at run time.
    // Host code that holds an EngineServer cannot name them. The interface fixes the order of the
    // table, so reordering these lines moves no slot. After the report a caller gets the macro's
    // last argument, such as 0 from GetClusterForOrigin. The macro takes &Interface::Method, so it
    // suits only methods the interface does not overload.
    QL_FAULT_VOID_SLOT(IVEngineServer, ChangeLevel, (const char*, const char*))
    QL_FAULT_SLOT(IVEngineServer, int, GetClusterForOrigin, (const Vector&), , 0)
    QL_FAULT_SLOT(IVEngineServer, int, GetPVSForCluster, (int, int, unsigned char*), , 0)
    QL_FAULT_SLOT(IVEngineServer, bool, CheckOriginInPVS, (const Vector&, const unsigned char*, int), , false)
    QL_FAULT_SLOT(IVEngineServer, bool, CheckBoxInPVS, (const Vector&, const Vector&, const unsigned char*, int), , false)
    QL_FAULT_SLOT(IVEngineServer, INetChannelInfo*, GetPlayerNetInfo, (int), , nullptr)
    QL_FAULT_SLOT(IVEngineServer, edict_t*, CreateEdict, (int), , nullptr)
    QL_FAULT_VOID_SLOT(IVEngineServer, RemoveEdict, (edict_t*))
    QL_FAULT_SLOT(IVEngineServer, void*, PvAllocEntPrivateData, (long), , nullptr)
    QL_FAULT_VOID_SLOT(IVEngineServer, FreeEntPrivateData, (void*))
    QL_FAULT_SLOT(IVEngineServer, void*, SaveAllocMemory, (size_t, size_t), , nullptr)
    QL_FAULT_VOID_SLOT(IVEngineServer, SaveFreeMemory, (void*))
    QL_FAULT_VOID_SLOT(IVEngineServer, EmitAmbientSound, (int, const Vector&, const char*, float, int, int, int, float))
    QL_FAULT_VOID_SLOT(IVEngineServer, FadeClientVolume, (const edict_t*, float, float, float, float))
    QL_FAULT_SLOT(IVEngineServer, int, SentenceGroupPick, (int, char*, int), , 0)
    QL_FAULT_SLOT(IVEngineServer, int, SentenceGroupPickSequential, (int, char*, int, int, int), , 0)
    QL_FAULT_SLOT(IVEngineServer, int, SentenceIndexFromName, (const char*), , -1)
    QL_FAULT_SLOT(IVEngineServer, const char*, SentenceNameFromIndex, (int), , nullptr)
    QL_FAULT_SLOT(IVEngineServer, int, SentenceGroupIndexFromName, (const char*), , -1)
    QL_FAULT_SLOT(IVEngineServer, const char*, SentenceGroupNameFromIndex, (int), , nullptr)
    QL_FAULT_SLOT(IVEngineServer, float, SentenceLength, (int), , 0.0f)
    QL_FAULT_VOID_SLOT(IVEngineServer, LightStyle, (int, const char*))
    QL_FAULT_VOID_SLOT(IVEngineServer, StaticDecal, (const Vector&, int, int, int, bool))
    QL_FAULT_VOID_SLOT(IVEngineServer, Message_DetermineMulticastRecipients, (bool, const Vector&, PlayerBits&))
    QL_FAULT_SLOT(IVEngineServer, bf_write*, EntityMessageBegin, (int, ServerClass*, bool), , nullptr)
    void Con_NPrintf(int, const char*, ...) override;
    // Con_NPrintf and this method are only declared here, while their neighbours get a complete
    // body from the macro. A change to what the macros do therefore does not reach these two.
    void Con_NXPrintf(const con_nprint_s*, const char*, ...) override;
    QL_FAULT_VOID_SLOT(IVEngineServer, SetView, (const edict_t*, const edict_t*))
    QL_FAULT_VOID_SLOT(IVEngineServer, CrosshairAngle, (const edict_t*, float, float))
    QL_FAULT_SLOT(IVEngineServer, int, CompareFileTime, (const char*, const char*, int*), , 0)
    QL_FAULT_SLOT(IVEngineServer, edict_t*, CreateFakeClient, (const char*), , nullptr)
    QL_FAULT_SLOT(IVEngineServer, const char*, ParseFile, (const char*, char*, int), , nullptr)
    QL_FAULT_SLOT(IVEngineServer, bool, CopyFile, (const char*, const char*), , false)
    QL_FAULT_VOID_SLOT(IVEngineServer, ResetPVS, (unsigned char*, int))
    QL_FAULT_VOID_SLOT(IVEngineServer, AddOriginToPVS, (const Vector&))
    QL_FAULT_VOID_SLOT(IVEngineServer, SetAreaPortalState, (int, int))
    QL_FAULT_VOID_SLOT(IVEngineServer, PlaybackTempEntity, (IRecipientFilter&, float, const void*, const SendTable*, int))
    QL_FAULT_SLOT(IVEngineServer, int, CheckHeadnodeVisible, (int, const unsigned char*, int), , 0)
    QL_FAULT_SLOT(IVEngineServer, int, CheckAreasConnected, (int, int), , 0)
    QL_FAULT_SLOT(IVEngineServer, int, GetArea, (const Vector&), , 0)
    QL_FAULT_VOID_SLOT(IVEngineServer, GetAreaBits, (int, unsigned char*, int))
    QL_FAULT_SLOT(IVEngineServer, bool, GetAreaPortalPlane, (const Vector&, int, VPlane*), , false)
    QL_FAULT_VOID_SLOT(IVEngineServer, ApplyTerrainMod, (int, const CTerrainModParams&))
    QL_FAULT_SLOT(IVEngineServer, bool, LoadGameState, (const char*, bool), , false)
    QL_FAULT_VOID_SLOT(IVEngineServer, LoadAdjacentEnts, (const char*, const char*))
    QL_FAULT_VOID_SLOT(IVEngineServer, ClearSaveDir, ())
    QL_FAULT_SLOT(IVEngineServer, const char*, GetMapEntitiesString, (), , "")
    QL_FAULT_SLOT(IVEngineServer, client_textmessage_t*, TextMessageGet, (const char*), , nullptr)
    QL_FAULT_VOID_SLOT(IVEngineServer, BuildEntityClusterList, (edict_t*, PVSInfo_t*))
    QL_FAULT_VOID_SLOT(IVEngineServer, SolidMoved, (edict_t*, ICollideable*, const Vector*))
    QL_FAULT_VOID_SLOT(IVEngineServer, TriggerMoved, (edict_t*))
    QL_FAULT_SLOT(IVEngineServer, ISpatialPartition*, CreateSpatialPartition, (const Vector&, const Vector&), , nullptr)
    QL_FAULT_VOID_SLOT(IVEngineServer, DestroySpatialPartition, (ISpatialPartition*))
    QL_FAULT_VOID_SLOT(IVEngineServer, DrawMapToScratchPad, (IScratchPad3D*, unsigned long))
    QL_FAULT_SLOT(IVEngineServer, const EdictBits*, GetEntityTransmitBitsForClient, (int), , nullptr)
    QL_FAULT_VOID_SLOT(IVEngineServer, ForceExactFile, (const char*))
    QL_FAULT_VOID_SLOT(IVEngineServer, ForceModelBounds, (const char*, const Vector&, const Vector&))
    QL_FAULT_VOID_SLOT(IVEngineServer, ClearSaveDirAfterClientLoad, ())
    QL_FAULT_VOID_SLOT(IVEngineServer, SetFakeClientConVarValue, (edict_t*, const char*, const char*))
    QL_FAULT_VOID_SLOT(IVEngineServer, ForceSimpleMaterial, (const char*))
    QL_FAULT_VOID_SLOT(IVEngineServer, SetAreaPortalStates, (const int*, const int*, int))
    QL_FAULT_VOID_SLOT(IVEngineServer, NotifyEdictFlagsChange, (int))
    QL_FAULT_SLOT(IVEngineServer, const CCheckTransmitInfo*, GetPrevCheckTransmitInfo, (edict_t*), , nullptr)
    QL_FAULT_SLOT(IVEngineServer, CSharedEdictChangeInfo*, GetSharedEdictChangeInfo, (), , nullptr)
    QL_FAULT_VOID_SLOT(IVEngineServer, AllowImmediateEdictReuse, ())
    QL_FAULT_SLOT(IVEngineServer, IChangeInfoAccessor*, GetChangeAccessor, (const edict_t*), , nullptr)

    StandInEngine& m_Engine;
    // The body of the open user message, written by the plug-in's own bit-buffer code.
    struct MessageBuffer {
        // The plug-in uses this struct as its bf_write, so the order, types and sizes of the
        // fields are a binary contract with code compiled elsewhere. Adding, removing or
        // reordering a field would make that code read its cursor or its limits from the wrong
        // offset.
        unsigned char* data;
        int bytes;
        int bits;
        // Counted in bits from the start of data, not in bytes: after three whole bytes it stands
        // at 24. A body that ends inside a byte needs rounding up, so 25 bits take (25 + 7) / 8 =
        // 4 bytes.
        int current_bit;
        // A bf_write that runs out of room sets this flag instead of writing past its limit, so a
        // body is complete only while it is false.
        bool overflow;
        bool assert_on_overflow;
        const char* debug_name;
    };
    // The empty braces zero every field, so before a message is set up data is null and both sizes
    // are 0.
    MessageBuffer m_Buffer{};
    // Storage inside the object: 2048 bytes, which is 16384 bits. Pointers into it last only as
    // long as the object does.
    unsigned char m_Body[2048] = {};
    // An enclosing class has no special access to the private members of a class nested in it.
    // Without this line StandInEngine could not reach m_Buffer and m_Body.
    friend class StandInEngine;
};
// clang-format on

class StandInEngine::GameEventManager final : public IGameEventManager {
public:
    explicit GameEventManager(StandInEngine& engine) : m_Engine(engine) {}
    bool AddListener(IGameEventListener* listener, bool server_side) override;
    // The overload is chosen by the number of arguments. If server_side is left out,
    // AddListener(listener, "name") still compiles, but it picks the overload above: the string's
    // pointer converts to bool, and the event name is lost.
    bool AddListener(IGameEventListener* listener, const char* event, bool server_side) override;
    void RemoveListener(IGameEventListener* listener) override;
    bool FireEvent(KeyValues* event) override;
    bool FireEventServerOnly(KeyValues* event) override;
    int LoadEventsFromFile(const char* file_name) override;

private:
    // Destruction requested through the interface is reported and destroys nothing; control then
    // returns to the caller. The destructor takes one slot on Windows and two elsewhere, so the
    // method that follows it is slot 1 on Windows and slot 2 on Linux.
    QL_STRAY_DESTRUCTOR_SLOTS(IGameEventManager)
    QL_FAULT_VOID_SLOT(IGameEventManager, Reset, ())
    QL_FAULT_SLOT(IGameEventManager, KeyValues*, GetEvent, (const char*), , nullptr)
    QL_FAULT_SLOT(IGameEventManager, bool, FireEventClientOnly, (KeyValues*), , false)
    QL_FAULT_SLOT(IGameEventManager, bool, SerializeKeyValues, (KeyValues*, void*, void*), , false)
    QL_FAULT_SLOT(IGameEventManager, KeyValues*, UnserializeKeyValue, (void*), , nullptr)

    StandInEngine& m_Engine;
};

// An event of the newer manager: a record of the engine's, read and written by key.
class StandInEngine::GameEvent final : public IGameEvent {
public:
    // Wraps record, which stays its owner's unless owned is set.
    explicit GameEvent(KeyValues* record, bool owned = false) : m_Record(record), m_Owned(owned) {}
    // Two copies of an owning event would each call deleteThis on the same record. Deleting the
    // copy operations rules that out, and also keeps the compiler from supplying moves.
    GameEvent(const GameEvent&) = delete;
    GameEvent& operator=(const GameEvent&) = delete;
    // Runs only when the object is destroyed as a GameEvent; the interface's destructor slots
    // below merely report. An owned record must not be null, as there is no check before it is
    // used.
    ~GameEvent() {
        // KeyValues releases itself and its subkeys through its own allocator, so a plain delete
        // would be the wrong way to free it. A borrowed record is left untouched.
        if (m_Owned) m_Record->deleteThis();
    }
    // Hands out the record without giving up ownership. If this event owns it, the pointer dies
    // with the event.
    KeyValues* Record() const { return m_Record; }

    // The event's name is the name of the record's root key, so name and values travel together in
    // one KeyValues. The returned text belongs to the record.
    const char* GetName() const override { return m_Record->GetName(); }
    bool IsReliable() const override { return true; }
    bool IsLocal() const override { return false; }
    bool IsEmpty(const char* key) override;
    bool GetBool(const char* key, bool default_value) override;
    int GetInt(const char* key, int default_value) override;
    float GetFloat(const char* key, float default_value) override;
    const char* GetString(const char* key, const char* default_value) override;
    // The record stores a flag as an integer: true is kept as 1 and false as 0, just as if SetInt
    // had been called with that number.
    void SetBool(const char* key, bool value) override { m_Record->SetInt(key, value ? 1 : 0); }
    void SetInt(const char* key, int value) override { m_Record->SetInt(key, value); }
    void SetFloat(const char* key, float value) override;
    void SetString(const char* key, const char* value) override { m_Record->SetString(key, value); }

private:
    QL_STRAY_DESTRUCTOR_SLOTS(IGameEvent)

    KeyValues* m_Record;
    // While this is false the record has to outlive the event, since every accessor goes straight
    // to m_Record.
    bool m_Owned;
    // GetString returns a bare pointer, so a number's text needs somewhere to live after the call.
    // There is one such string for each event: the text of a second number takes the place of the
    // first, and a caller that wants both must copy the first before asking again.
    std::string m_Text;  // a number GetString was asked for, written out
};

// Where the older manager passes bare KeyValues, this one passes IGameEvent objects. That
// interface does not expose the record behind an event; GameEvent's Record does, which gives the
// engine's side a way from the object back to its KeyValues.
class StandInEngine::GameEventManager2 final : public IGameEventManager2 {
public:
    explicit GameEventManager2(StandInEngine& engine) : m_Engine(engine) {}
    // Unlike the older manager there is no overload without a name, so a listener that wants
    // several events is added once for each.
    bool AddListener(IGameEventListener2* listener, const char* name, bool server_side) override;
    bool FindListener(IGameEventListener2* listener, const char* name) override;
    void RemoveListener(IGameEventListener2* listener) override;
    IGameEvent* CreateEvent(const char* name, bool force) override;
    bool FireEvent(IGameEvent* event, bool dont_broadcast) override;
    IGameEvent* DuplicateEvent(IGameEvent* event) override;
    void FreeEvent(IGameEvent* event) override;
    int LoadEventsFromFile(const char* file_name) override;

private:
    QL_STRAY_DESTRUCTOR_SLOTS(IGameEventManager2)
    QL_FAULT_VOID_SLOT(IGameEventManager2, Reset, ())
    QL_FAULT_SLOT(IGameEventManager2, bool, FireEventClientSide, (IGameEvent*), , false)
    QL_FAULT_SLOT(IGameEventManager2, bool, SerializeEvent, (IGameEvent*, void*), , false)
    QL_FAULT_SLOT(IGameEventManager2, IGameEvent*, UnserializeEvent, (void*), , nullptr)

    StandInEngine& m_Engine;
};

// Both methods do real work and none of the class's overrides is a fault, so calls to this
// interface leave no stray-call reports of its own.
class StandInEngine::PlayerInfoManager final : public IPlayerInfoManager {
public:
    explicit PlayerInfoManager(StandInEngine& engine) : m_Engine(engine) {}
    IPlayerInfo* GetPlayerInfo(edict_t* entity) override;
    // The caller gets a pointer and not a copy, so a plug-in that keeps it sees later changes made
    // to that same object.
    ServerGlobals* GetGlobalVars() override;

private:
    StandInEngine& m_Engine;
};

class StandInEngine::PluginHelpers final : public IServerPluginHelpers {
public:
    explicit PluginHelpers(StandInEngine& engine) : m_Engine(engine) {}
    void CreateMessage(edict_t* client, DIALOG_TYPE kind, KeyValues* data,
                       IServerPluginCallbacks* plugin) override;
    // The command is a finished string. EngineServer's ClientCommand takes a format with arguments
    // instead, so text that contains a percent sign cannot simply be moved from this call to that
    // one.
    void ClientCommand(edict_t* client, const char* command) override;
    QueryCvarCookie_t StartQueryCvarValue(edict_t* client, const char* name) override;

private:
    StandInEngine& m_Engine;
};

// The console as VEngineCvar002 hands it out.
class StandInEngine::Cvar final : public ICvarV02 {
public:
    explicit Cvar(StandInEngine& engine) : m_Engine(engine) {}
    void RegisterConCommandBase(ConCommandBase* variable) override;
    const char* GetCommandLineValue(const char* name) override;
    ConVar* FindVar(const char* name) override;
    // The const overload is a slot of its own and is the one chosen when the console is held as
    // const. Both overloads need an override here, since overriding one leaves the other slot as
    // the interface has it.
    const ConVar* FindVar(const char* name) const override;
    // Gives the start of the chain of registered commands and variables, which the caller then
    // follows from object to object.
    ConCommandBase* GetCommands() override;

private:
    StandInEngine& m_Engine;
};

// The console as VEngineCvar003 hands it out, which this generation's SDK asks for.
class StandInEngine::Cvar3 final : public ICvar {
public:
    explicit Cvar3(StandInEngine& engine) : m_Engine(engine) {}
    void RegisterConCommandBase(ConCommandBase* variable) override;
    const char* GetCommandLineValue(const char* name) override;
    ConVar* FindVar(const char* name) override;
    const ConVar* FindVar(const char* name) const override;
    ConCommandBase* GetCommands() override;
    // Commands and variables a plug-in registers are objects in its own module. They have to leave
    // the chain before that module is unloaded, or the next walk along the chain would follow a
    // pointer into memory that is gone.
    void UnlinkVariables(int flag) override;
    void InstallGlobalChangeCallback(ConVar::FnChangeCallback callback) override;
    // The former value is passed separately, as text, because a variable that has changed no
    // longer holds it.
    void CallGlobalChangeCallback(ConVar* variable, const char* old_value) override;

private:
    // Cvar has no counterpart to these five methods. The two versions of the console therefore
    // have different tables, and one object could not be handed out under both names: a call meant
    // for FindVar in one would land on another slot in the other.
    QL_FAULT_SLOT(ICvar, bool, Connect, (CreateInterfaceFn), , false)
    QL_FAULT_VOID_SLOT(ICvar, Disconnect, ())
    QL_FAULT_SLOT(ICvar, void*, QueryInterface, (const char*), , nullptr)
    QL_FAULT_SLOT(ICvar, int, Init, (), , 0)
    QL_FAULT_VOID_SLOT(ICvar, Shutdown, ())

    StandInEngine& m_Engine;
};

// The game's own interface (ServerGameDLL006, 005, 004): what a plug-in reads of the game,
// its user messages and its tick; every slot the engine calls on the game is a fault here.
// clang-format off
class StandInEngine::ServerGame final : public IServerGameDLL {
public:
    // The 1.0f keeps the division in floating point whatever type kTickRate has. A rate of 100
    // gives 0.01 seconds, where the integer division 1 / 100 would give 0.
    float GetTickInterval() const override { return 1.0f / kTickRate; }
    const char* GetGameDescription() override { return "Round-based shooter"; }
    // A plug-in can find a message's number by asking for 0, 1, 2 and so on until the name matches
    // or the answer is false. That number is what UserMessageBegin takes as msg_type.
    bool GetUserMessageInfo(int msg_type, char* name, int length, int& size) override;

private:
    // The parameter lists must match the interface exactly, or override makes the compiler refuse
    // the line. The empty argument before the value is where a const method would put its const.
    QL_FAULT_SLOT(IServerGameDLL, bool, DLLInit, (CreateInterfaceFn, CreateInterfaceFn, CreateInterfaceFn, ServerGlobals*), , false)
    QL_FAULT_SLOT(IServerGameDLL, bool, GameInit, (), , false)
    QL_FAULT_SLOT(IServerGameDLL, bool, LevelInit, (const char*, const char*, const char*, const char*, bool, bool), , false)
    QL_FAULT_VOID_SLOT(IServerGameDLL, ServerActivate, (edict_t*, int, int))
    QL_FAULT_VOID_SLOT(IServerGameDLL, GameFrame, (bool))
    QL_FAULT_VOID_SLOT(IServerGameDLL, PreClientUpdate, (bool))
    QL_FAULT_VOID_SLOT(IServerGameDLL, LevelShutdown, ())
    QL_FAULT_VOID_SLOT(IServerGameDLL, GameShutdown, ())
    QL_FAULT_VOID_SLOT(IServerGameDLL, DLLShutdown, ())
    QL_FAULT_SLOT(IServerGameDLL, ServerClass*, GetAllServerClasses, (), , nullptr)
    QL_FAULT_VOID_SLOT(IServerGameDLL, CreateNetworkStringTables, ())
    QL_FAULT_SLOT(IServerGameDLL, CSaveRestoreData*, SaveInit, (int), , nullptr)
    QL_FAULT_VOID_SLOT(IServerGameDLL, SaveWriteFields, (CSaveRestoreData*, const char*, void*, datamap_t*, typedescription_t*, int))
    QL_FAULT_VOID_SLOT(IServerGameDLL, SaveReadFields, (CSaveRestoreData*, const char*, void*, datamap_t*, typedescription_t*, int))
    QL_FAULT_VOID_SLOT(IServerGameDLL, SaveGlobalState, (CSaveRestoreData*))
    QL_FAULT_VOID_SLOT(IServerGameDLL, RestoreGlobalState, (CSaveRestoreData*))
    QL_FAULT_VOID_SLOT(IServerGameDLL, PreSave, (CSaveRestoreData*))
    QL_FAULT_VOID_SLOT(IServerGameDLL, Save, (CSaveRestoreData*))
    QL_FAULT_VOID_SLOT(IServerGameDLL, GetSaveComment, (char*, int))
    QL_FAULT_VOID_SLOT(IServerGameDLL, WriteSaveHeaders, (CSaveRestoreData*))
    QL_FAULT_VOID_SLOT(IServerGameDLL, ReadRestoreHeaders, (CSaveRestoreData*))
    QL_FAULT_VOID_SLOT(IServerGameDLL, Restore, (CSaveRestoreData*, bool))
    QL_FAULT_SLOT(IServerGameDLL, bool, IsRestoring, (), , false)
    QL_FAULT_SLOT(IServerGameDLL, int, CreateEntityTransitionList, (CSaveRestoreData*, int), , 0)
    QL_FAULT_VOID_SLOT(IServerGameDLL, BuildAdjacentMapList, ())
    QL_FAULT_SLOT(IServerGameDLL, CStandardSendProxies*, GetStandardSendProxies, (), , nullptr)
    QL_FAULT_VOID_SLOT(IServerGameDLL, PostInit, ())
    QL_FAULT_VOID_SLOT(IServerGameDLL, Think, (bool))
    QL_FAULT_VOID_SLOT(IServerGameDLL, GetSaveCommentEx, (char*, int, float, float))
    QL_FAULT_VOID_SLOT(IServerGameDLL, OnQueryCvarValueFinished, (QueryCvarCookie_t, edict_t*, int, const char*, const char*))
};
// clang-format on

// The engine's random numbers (VEngineRandom001): vstdlib's generator.
class StandInEngine::EngineRandom final : public IUniformRandomStream {
public:
    // This class has no reference to the engine because the generator's state lives in vstdlib. A
    // seed set here therefore also decides what other users of that same generator draw next.
    void SetSeed(int seed) override { RandomSeed(seed); }
    // The leading :: is essential. Inside the class the bare name RandomFloat finds this method
    // first, so the call would recurse without end instead of reaching vstdlib; the same holds for
    // RandomInt below.
    float RandomFloat(float low, float high) override { return ::RandomFloat(low, high); }
    // Both ends can be drawn: RandomInt(1, 6) may return 1 as well as 6.
    int RandomInt(int low, int high) override { return ::RandomInt(low, high); }
};

// An interface the plug-in must obtain but never calls: every slot of its tables reports
// the call. The file system's object has a second table, as the engine's does.
struct InertInterface {
    // Must stay the first field. The plug-in takes the address of this struct for an object and
    // reads the first word as the pointer to its table of methods.
    const void* const* table;
    // Lies one pointer further on, 4 bytes in a 32-bit build, which is where a caller looks for
    // the table of a second base class.
    const void* const* second_table;
};

// The extern is needed because a const at namespace scope is otherwise private to each source
// file. Being const, these two cannot be passed to GuardTableEnd, which takes a mutable object and
// replaces its table pointer in place.
extern const InertInterface g_FileSystem;
extern const InertInterface g_EngineTrace;

}  // namespace standin
