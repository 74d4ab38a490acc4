// The engine's tables, their sizes and the names of their slots (for stray-call reports).
#pragma once

#include "stray_slots.h"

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
