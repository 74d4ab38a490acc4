// The server's side of a level: its edict list and the players in the client slots.
#pragma once

#include <stdbool.h>

#include "records.h"

#define MAX_CLIENT_SLOTS 64
// Entities after the client slots, so that the list holds edicts that are no clients.
#define NON_CLIENT_EDICTS 8

struct player {
    bool has_record;  // the player-info manager gives a record for the slot
    bool connected;
    int user_id;
    const char* name;
};

// Activates a level with max_clients slots (1 .. MAX_CLIENT_SLOTS); players[i] describes slot i
// (players[0] is not read). The edict list is new; earlier lists stay allocated, so that a
// plug-in that keeps one is reported instead of reading freed memory.
void server_new_level(int max_clients, const struct player* players);

// Ends the level's edict list (LevelShutdown): until the next server_new_level there is no
// current list, and no edict is a client slot.
void server_end_level(void);

struct edict* server_edicts(void);
int server_edict_count(void);
int server_max_clients(void);

// The client slot (1 .. max clients) of edict in the current list, or 0 when edict is none.
int server_client_slot(const void* edict);

// The player of a client slot of the current level.
const struct player* server_player(int slot);

// Frees every edict list.
void server_release(void);
