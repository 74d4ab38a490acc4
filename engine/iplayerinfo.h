// The game server's view of the players in the client slots (PlayerInfoManager001).
//
// Version 1 of both classes, which this version string names: a newer engine hands out
// objects that continue these tables with slots of their own.
#pragma once

#include "engine/sdk/edict.h"

#define INTERFACEVERSION_PLAYERINFOMANAGER "PlayerInfoManager001"

class IPlayerInfo {
public:
    // The player's name (UTF-8); valid until the current engine callback returns.
    virtual const char* GetName() = 0;
    // The number game events carry for this player; not the client slot.
    virtual int GetUserID() = 0;
    virtual const char* GetNetworkIDString() = 0;
    virtual int GetTeamIndex() = 0;
    virtual void ChangeTeam(int team) = 0;
    virtual int GetFragCount() = 0;
    virtual int GetDeathCount() = 0;
    // True while a player is connected in the slot.
    virtual bool IsConnected() = 0;
    virtual int GetArmorValue() = 0;

protected:
    ~IPlayerInfo() = default;
};

class IPlayerInfoManager {
public:
    // The player-info record of the client slot of entity, or null when it has none.
    virtual IPlayerInfo* GetPlayerInfo(edict_t* entity) = 0;

protected:
    ~IPlayerInfoManager() = default;
};
