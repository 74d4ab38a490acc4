// The server's levels: edict lists of 20-byte records and the players of the client slots.
#include "server_state.h"

#include <stdbool.h>
#include <stdint.h>
#include <stdlib.h>

// Keeps the edict list and players of the current level and answers which client slot an edict
// belongs to. Starting a level allocates a fresh list and fills both; ending it hides the list
// without freeing it. Old lists stay in an array until the final release, so a stale pointer never
// matches the current list by reused memory.
#define MAX_LEVELS 8

static struct edict* edict_lists[MAX_LEVELS];
static int level_count;
static bool level_ended;
static int edict_count;
static int max_clients;
static struct player players[MAX_CLIENT_SLOTS + 1];

void server_new_level(int clients, const struct player* slots) {
    if (clients < 1 || clients > MAX_CLIENT_SLOTS || level_count == MAX_LEVELS) abort();
    edict_count = clients + 1 + NON_CLIENT_EDICTS;
    struct edict* list = calloc((size_t)edict_count, sizeof(struct edict));
    if (!list) abort();
    edict_lists[level_count++] = list;
    level_ended = false;
    max_clients = clients;
    // Slots beyond this level's clients are cleared, so no player carries over from a larger
    // level. Entry 0 stays empty and serves as the answer for a slot out of range.
    for (int slot = 0; slot <= MAX_CLIENT_SLOTS; ++slot)
        players[slot] = slot >= 1 && slot <= clients ? slots[slot] : (struct player){0};
    for (int i = 0; i < edict_count; ++i) {
        // With 2 clients, edict 0 and edicts 3 to 10 are in use regardless; 1 and 2 depend on
        // their player's record.
        const bool in_use = i == 0 || i > clients || players[i].has_record;
        list[i].state_flags = in_use ? EDICT_FULL : EDICT_FREE;
        list[i].network_serial = i;
    }
}

void server_end_level(void) { level_ended = true; }

struct edict* server_edicts(void) {
    return level_count && !level_ended ? edict_lists[level_count - 1] : NULL;
}

int server_edict_count(void) { return edict_count; }

int server_max_clients(void) { return max_clients; }

int server_client_slot(const void* edict) {
    const struct edict* list = server_edicts();
    if (!list || !edict) return 0;
    const uintptr_t offset = (uintptr_t)edict - (uintptr_t)list;
    // An address below the list wraps the unsigned offset, and one inside a record leaves a
    // remainder; both give 0. With 20-byte records, offset 40 is slot 2 and offset 50 is none.
    if ((uintptr_t)edict < (uintptr_t)list || offset % sizeof(struct edict) != 0) return 0;
    const uintptr_t index = offset / sizeof(struct edict);
    return index >= 1 && index <= (uintptr_t)max_clients ? (int)index : 0;
}

const struct player* server_player(int slot) {
    return slot >= 1 && slot <= max_clients ? &players[slot] : &players[0];
}

void server_release(void) {
    for (int i = 0; i < level_count; ++i) free(edict_lists[i]);
    level_count = 0;
    edict_count = max_clients = 0;
}
