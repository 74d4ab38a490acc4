// The game server's view of the players in the client slots (PlayerInfoManager001).
//
// Version 1 of both classes, which this version string names: a newer engine hands out
// objects that continue these tables with slots of their own.
#pragma once

#include "engine/sdk/edict.h"

#define INTERFACEVERSION_PLAYERINFOMANAGER "PlayerInfoManager001"
// The same object, asked for by its newer version, which also hands out the server's globals.
#define INTERFACEVERSION_PLAYERINFOMANAGER_002 "PlayerInfoManager002"

struct Vector {
    float x, y, z;
};
struct QAngle {
    float x, y, z;
};
// A bot's last command: only its room matters here (a table pointer and 15 fields).
struct BotCommandRoom {
    int words[16];
};

// The server's globals as the game keeps them (CGlobalVars): what a plug-in reads of the
// clock, the client slots and the map. Texts are addresses of the engine's own copies.
struct ServerGlobals {
    float realtime;
    int framecount;
    float absoluteframetime;
    float curtime;
    float frametime;
    int maxClients;
    int tickcount;
    float interval_per_tick;
    float interpolation_amount;
    void* pSaveData;
    bool m_bClient;
    const char* mapname;
    int mapversion;
    const char* startspot;
    int eLoadType;
    bool deathmatch;
    bool coop;
    bool teamplay;
    int maxEntities;
};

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
    // Version 2 continues the table.
    virtual bool IsHLTV() = 0;
    virtual bool IsPlayer() = 0;
    virtual bool IsFakeClient() = 0;
    virtual bool IsDead() = 0;
    virtual bool IsInAVehicle() = 0;
    virtual bool IsObserver() = 0;
    // Structures come back by value: on Windows through the caller's room, named first.
#if defined(_WIN32)
    virtual Vector* GetAbsOrigin(Vector* out) = 0;
    virtual QAngle* GetAbsAngles(QAngle* out) = 0;
    virtual Vector* GetPlayerMins(Vector* out) = 0;
    virtual Vector* GetPlayerMaxs(Vector* out) = 0;
#else
    virtual Vector GetAbsOrigin() = 0;
    virtual QAngle GetAbsAngles() = 0;
    virtual Vector GetPlayerMins() = 0;
    virtual Vector GetPlayerMaxs() = 0;
#endif
    virtual const char* GetWeaponName() = 0;
    virtual const char* GetModelName() = 0;
    virtual int GetHealth() = 0;
    virtual int GetMaxHealth() = 0;
#if defined(_WIN32)
    virtual BotCommandRoom* GetLastUserCommand(BotCommandRoom* out) = 0;
#else
    virtual BotCommandRoom GetLastUserCommand() = 0;
#endif

protected:
    ~IPlayerInfo() = default;
};

class IPlayerInfoManager {
public:
    // The player-info record of the client slot of entity, or null when it has none.
    virtual IPlayerInfo* GetPlayerInfo(edict_t* entity) = 0;
    // Version 2 only.
    virtual ServerGlobals* GetGlobalVars() = 0;

protected:
    ~IPlayerInfoManager() = default;
};
