// The game server's own interface as the game's factory hands it out (ServerGameDLL006, and
// the older versions whose slots are the same as far as a plug-in reads them). A plug-in asks
// it for the game's user messages by type (GetUserMessageInfo) and for its tick interval.
// No destructor and no overloads, so both platforms' compilers lay it out alike.
#pragma once

#include "engine/eiface.h"
#include "engine/sdk/interface.h"

#define INTERFACEVERSION_SERVERGAMEDLL "ServerGameDLL006"

class CSaveRestoreData;
struct datamap_t;
struct typedescription_t;
class CStandardSendProxies;
struct ServerGlobals;

class IServerGameDLL {
public:
    virtual bool DLLInit(CreateInterfaceFn engine, CreateInterfaceFn physics,
                         CreateInterfaceFn file_system, ServerGlobals* globals) = 0;
    virtual bool GameInit() = 0;
    virtual bool LevelInit(const char* map, const char* entities, const char* old_level,
                           const char* landmark, bool load_game, bool background) = 0;
    virtual void ServerActivate(edict_t* list, int count, int max_clients) = 0;
    virtual void GameFrame(bool simulating) = 0;
    virtual void PreClientUpdate(bool simulating) = 0;
    virtual void LevelShutdown() = 0;
    virtual void GameShutdown() = 0;
    virtual void DLLShutdown() = 0;
    // Seconds a tick lasts.
    virtual float GetTickInterval() const = 0;
    // slot 10
    virtual ServerClass* GetAllServerClasses() = 0;
    virtual const char* GetGameDescription() = 0;
    virtual void CreateNetworkStringTables() = 0;
    virtual CSaveRestoreData* SaveInit(int size) = 0;
    virtual void SaveWriteFields(CSaveRestoreData*, const char*, void*, datamap_t*,
                                 typedescription_t*, int) = 0;
    virtual void SaveReadFields(CSaveRestoreData*, const char*, void*, datamap_t*,
                                typedescription_t*, int) = 0;
    virtual void SaveGlobalState(CSaveRestoreData*) = 0;
    virtual void RestoreGlobalState(CSaveRestoreData*) = 0;
    virtual void PreSave(CSaveRestoreData*) = 0;
    virtual void Save(CSaveRestoreData*) = 0;
    // slot 20
    virtual void GetSaveComment(char* comment, int length) = 0;
    virtual void WriteSaveHeaders(CSaveRestoreData*) = 0;
    virtual void ReadRestoreHeaders(CSaveRestoreData*) = 0;
    virtual void Restore(CSaveRestoreData*, bool) = 0;
    virtual bool IsRestoring() = 0;
    virtual int CreateEntityTransitionList(CSaveRestoreData*, int) = 0;
    virtual void BuildAdjacentMapList() = 0;
    // The name and body size (-1: it varies) of the game's user message of type msg_type;
    // false past the last type.
    virtual bool GetUserMessageInfo(int msg_type, char* name, int length, int& size) = 0;
    virtual CStandardSendProxies* GetStandardSendProxies() = 0;
    virtual void PostInit() = 0;
    // slot 30
    virtual void Think(bool final_tick) = 0;
    virtual void GetSaveCommentEx(char* comment, int length, float minutes, float seconds) = 0;
    virtual void OnQueryCvarValueFinished(QueryCvarCookie_t cookie, edict_t* client, int status,
                                          const char* name, const char* value) = 0;

protected:
    ~IServerGameDLL() = default;
};
