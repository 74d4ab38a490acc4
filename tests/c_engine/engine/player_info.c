// PlayerInfoManager001 (the two-slot object the game server registers under that name) and the
// 24-slot IPlayerInfo records it gives for client slots: GetName, GetUserID and IsConnected
// answer, every other slot is stray.
#include <stdbool.h>

#include "engine_interfaces.h"
#include "report.h"
#include "server_state.h"
#include "slot_names.h"

#define SLOT_GET_PLAYER_INFO 0
#define SLOT_GET_NAME 0
#define SLOT_GET_USER_ID 1
#define SLOT_IS_CONNECTED 7

struct player_info {
    const slot_fn* vtable;
    int slot;
};

static struct { const slot_fn* vtable; } manager;
static slot_fn manager_table[PLAYER_INFO_MANAGER_SLOTS];
static slot_fn record_table[PLAYER_INFO_SLOTS];
static struct player_info records[MAX_CLIENT_SLOTS + 1];

static const char* MEMBER get_name(struct player_info* self) {
    return server_player(self->slot)->name;
}

static int MEMBER get_user_id(struct player_info* self) {
    return server_player(self->slot)->user_id;
}

static bool MEMBER is_connected(struct player_info* self) {
    return server_player(self->slot)->connected;
}

// The record of the edict's client slot; null for a slot without one.
static struct player_info* MEMBER get_player_info(void* self, const void* edict) {
    (void)self;
    const int slot = server_client_slot(edict);
    if (!slot) {
        report(
            "PlayerInfoManager001 GetPlayerInfo: edict %p is no client slot 1..%d of the "
            "current edict list",
            edict, server_max_clients());
        return NULL;
    }
    return server_player(slot)->has_record ? &records[slot] : NULL;
}

void* player_info_manager_object(void) {
    if (!manager.vtable) {
        stray_fill_table(manager_table, PLAYER_INFO_MANAGER_SLOTS);
        manager_table[SLOT_GET_PLAYER_INFO] = (slot_fn)get_player_info;
        manager.vtable = manager_table;
        stray_register_object(&manager, &player_info_manager_desc);

        stray_fill_table(record_table, PLAYER_INFO_SLOTS);
        record_table[SLOT_GET_NAME] = (slot_fn)get_name;
        record_table[SLOT_GET_USER_ID] = (slot_fn)get_user_id;
        record_table[SLOT_IS_CONNECTED] = (slot_fn)is_connected;
        for (int slot = 0; slot <= MAX_CLIENT_SLOTS; ++slot) {
            records[slot] = (struct player_info){record_table, slot};
            stray_register_object(&records[slot], &player_info_desc);
        }
    }
    return &manager;
}
