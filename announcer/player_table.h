// The announcer's state between engine callbacks, private to the announcer: the client
// output walks the clients through announcer/client_walk.h, the lifecycle callbacks reach
// it through announcer/level_start.h.
#pragma once

#include "announcer/kill_counters.h"
#include "engine/sdk/edict.h"

// The edict list of the running activation; slot i is entry i (1 <= i <= i_MaxPlayers). Null
// before the first activation and from each LevelShutdown to the next ServerActivate.
extern edict_t* Players;
// The maximum client count of the running activation; 0 while there is none.
extern int i_MaxPlayers;
// Kill-streak counter per user id, kept since the player's last own death or level start.
extern KillCounters i_Kills;
// Non-zero while a round has started and its first death is not yet announced.
extern int i_FirstBlood;
// The number the next round-start message shows; counts for as long as the library lives,
// and stops at the largest 32-bit value.
extern int i_RoundNum;
