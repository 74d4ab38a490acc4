// The announcer's state between engine callbacks, and the two lookups over client slots.
#pragma once

#include "announcer/kill_counters.h"
#include "engine/sdk/edict.h"
#include "plugin/engine_interfaces.h"

// The edict list of the last server activation; slot i is entry i (1 <= i <= i_MaxPlayers).
extern edict_t* Players;
// The maximum client count of the last server activation; 0 before the first.
extern int i_MaxPlayers;
// Kill-streak counter per user id, kept since the player's last own death.
extern KillCounters i_Kills;
// Non-zero while a round has started and its first death is not yet announced.
extern int i_FirstBlood;
// The number the next round-start message shows; counts for as long as the library lives.
extern int i_RoundNum;

// ServerActivate: keeps the edict list and the maximum client count.
void CaptureServerActivation(edict_t* edict_list, int client_max);
// LevelInit: clears the counters of user ids 1..i_MaxPlayers.
void ResetStreaksForLevel();

// Performs action(edict_t*) for each connected client, in increasing slot order. Without a
// player-info manager nothing is visited.
template <typename Action>
void ForEachConnectedClient(Action&& action) {
    if (!playerinfomanager || !Players) return;
    for (int slot = 1; slot <= i_MaxPlayers; ++slot) {
        edict_t* entry = Players + slot;
        IPlayerInfo* info = playerinfomanager->GetPlayerInfo(entry);
        if (!info || !info->IsConnected()) continue;
        action(entry);
    }
}
