// The engine's tables, their sizes and the names of their slots (slot_names.c), and the slots
// the plug-in has no business calling: each engine table is filled with stubs that report the
// interface, the slot number and the method the engine has there (stray_slots.c).
#pragma once

#include "platform_abi.h"

// An engine table as the facts name its slots.
struct interface_desc {
    const char* name;
    int slot_count;
    const char* const* slot_names;  // slot_count entries
};

// The largest table the engine hands out.
#define STRAY_SLOTS_MAX 100

// Fills table[0 .. count) with stubs; count is at most STRAY_SLOTS_MAX.
void stray_fill_table(slot_fn* table, int count);

// Makes the object at self (its table pointer) known as desc, so that a stray call on it can
// be named; a later registration of the same address replaces the earlier one.
void stray_register_object(const void* self, const struct interface_desc* desc);

#define ENGINE_SERVER_SLOTS 92
#define PLAYER_INFO_MANAGER_SLOTS 2
#define PLAYER_INFO_SLOTS 24
#define PLUGIN_HELPERS_SLOTS 3
#define CVAR_SLOTS 5
#define FILE_SYSTEM_SLOTS 66
#define APP_SYSTEM_SLOTS 5
#define ENGINE_TRACE_SLOTS 18
#define RANDOM_STREAM_SLOTS 3

extern const struct interface_desc engine_server_desc;
extern const struct interface_desc event_manager_desc;
extern const struct interface_desc player_info_manager_desc;
extern const struct interface_desc player_info_desc;
extern const struct interface_desc plugin_helpers_desc;
extern const struct interface_desc cvar_desc;
extern const struct interface_desc file_system_desc;
extern const struct interface_desc file_system_app_system_desc;
extern const struct interface_desc engine_trace_desc;
extern const struct interface_desc random_stream_desc;
