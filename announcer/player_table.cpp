// The player table: slot capture at activation, the level-start reset and name lookup.
#include "announcer/player_table.h"

#include "announcer/client_walk.h"
#include "announcer/level_start.h"
#include "plugin/engine_interfaces.h"
#include "plugin/quellor_plugin.h"

edict_t* Players = nullptr;
int i_MaxPlayers = 0;
KillCounters i_Kills;
int i_FirstBlood = 0;
int i_RoundNum = 1;

void CaptureServerActivation(edict_t* edict_list, int client_max) {
    Players = edict_list;
    i_MaxPlayers = client_max;
}

void ForgetServerActivation() { CaptureServerActivation(nullptr, 0); }

// Every counter, whatever the user id: ids climb past the slot count on a server that runs
// for a while, and a streak must not outlive its level.
void ResetStreaksForLevel() { i_Kills.ClearAll(); }

const char* CQuellorPlugin::GetNameByID(int userid) {
    if (!playerinfomanager || !Players) return nullptr;
    for (int slot = 1; slot <= i_MaxPlayers; ++slot) {
        IPlayerInfo* info = playerinfomanager->GetPlayerInfo(Players + slot);
        if (info && info->GetUserID() == userid) return info->GetName();
    }
    return nullptr;
}

void VisitConnectedClients(void (*visit)(void* context, edict_t* client), void* context) {
    if (!playerinfomanager || !Players) return;
    for (int slot = 1; slot <= i_MaxPlayers; ++slot) {
        edict_t* entry = Players + slot;
        IPlayerInfo* info = playerinfomanager->GetPlayerInfo(entry);
        if (!info || !info->IsConnected()) continue;
        visit(context, entry);
    }
}
