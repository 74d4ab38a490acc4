// What the lifecycle callbacks hand the announcer (announcer/player_table.cpp).
#pragma once

#include "engine/sdk/edict.h"

// ServerActivate: keeps the edict list and the maximum client count.
void CaptureServerActivation(edict_t* edict_list, int client_max);
// LevelShutdown: the engine ends the level's edict list, so it is forgotten; until the next
// ServerActivate no name is found and no client visited.
void ForgetServerActivation();
// LevelInit: ends every streak, whatever the user id; first blood and the round number stay.
void ResetStreaksForLevel();
