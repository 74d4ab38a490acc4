// What the lifecycle callbacks hand the announcer.
#pragma once

#include "engine/sdk/edict.h"

// ServerActivate: keeps the edict list and the maximum client count.
void CaptureServerActivation(edict_t* edict_list, int client_max);
// LevelInit: clears the counters of user ids 1..the maximum client count.
void ResetStreaksForLevel();
