// What the engine calls on a server plug-in, and the helpers it offers plug-ins.
#pragma once

#include "engine/sdk/KeyValues.h"
#include "engine/sdk/edict.h"
#include "engine/sdk/interface.h"

#include "engine/eiface.h"

// The engine asks a plug-in for the newer version first, then for the older one.
#define INTERFACEVERSION_ISERVERPLUGINCALLBACKS "ISERVERPLUGINCALLBACKS001"
#define INTERFACEVERSION_ISERVERPLUGINCALLBACKS_002 "ISERVERPLUGINCALLBACKS002"
#define INTERFACEVERSION_ISERVERPLUGINHELPERS "ISERVERPLUGINHELPERS001"

// A plug-in's answer to callbacks that let it intervene; PLUGIN_CONTINUE lets the engine
// carry on as usual.
enum PLUGIN_RESULT { PLUGIN_CONTINUE = 0, PLUGIN_OVERRIDE, PLUGIN_STOP };

// Kinds of on-screen message a plug-in can show a client.
enum DIALOG_TYPE { DIALOG_MSG = 0, DIALOG_MENU, DIALOG_TEXT, DIALOG_ENTRY };

// The engine's plug-in callbacks (version 001: 17 slots), in the engine's slot order. The
// interface declares no destructor: the engine never deletes a plug-in.
class IServerPluginCallbacks {
public:
    virtual bool Load(CreateInterfaceFn engine_factory, CreateInterfaceFn game_server_factory) = 0;
    virtual void Unload() = 0;
    virtual void Pause() = 0;
    virtual void UnPause() = 0;
    virtual const char* GetPluginDescription() = 0;
    virtual void LevelInit(const char* map_name) = 0;
    virtual void ServerActivate(edict_t* edict_list, int edict_count, int client_max) = 0;
    virtual void GameFrame(bool simulating) = 0;
    virtual void LevelShutdown() = 0;
    virtual void ClientActive(edict_t* entity) = 0;
    virtual void ClientDisconnect(edict_t* entity) = 0;
    virtual void ClientPutInServer(edict_t* entity, const char* player_name) = 0;
    virtual void SetCommandClient(int index) = 0;
    virtual void ClientSettingsChanged(edict_t* entity) = 0;
    virtual PLUGIN_RESULT ClientConnect(bool* allow_connect, edict_t* entity, const char* name,
                                        const char* address, char* reject, int max_reject_len) = 0;
    virtual PLUGIN_RESULT ClientCommand(edict_t* entity) = 0;
    virtual PLUGIN_RESULT NetworkIDValidated(const char* user_name, const char* network_id) = 0;

protected:
    ~IServerPluginCallbacks() = default;
};

// How a client answered a query of one of its console variables.
enum EQueryCvarValueStatus {
    eQueryCvarValueStatus_ValueIntact = 0,
    eQueryCvarValueStatus_CvarNotFound = 1,
    eQueryCvarValueStatus_NotACvar = 2,
    eQueryCvarValueStatus_CvarProtected = 3
};

// Version 002: one slot more, the answer to a client-variable query.
class IServerPluginCallbacks002 : public IServerPluginCallbacks {
public:
    virtual void OnQueryCvarValueFinished(QueryCvarCookie_t cookie, edict_t* client,
                                          EQueryCvarValueStatus status, const char* name,
                                          const char* value) = 0;

protected:
    ~IServerPluginCallbacks002() = default;
};

// The engine's helpers for plug-ins (ISERVERPLUGINHELPERS001). Engines of this version may
// lack the last slot, which was added later under the same version.
class IServerPluginHelpers {
public:
    // Shows client the message that data describes, sent by plugin. The engine takes what it
    // needs of data during the call; data stays the caller's.
    virtual void CreateMessage(edict_t* client, DIALOG_TYPE kind, KeyValues* data,
                               IServerPluginCallbacks* plugin) = 0;
    virtual void ClientCommand(edict_t* client, const char* command) = 0;
    virtual QueryCvarCookie_t StartQueryCvarValue(edict_t* client, const char* name) = 0;

protected:
    ~IServerPluginHelpers() = default;
};
