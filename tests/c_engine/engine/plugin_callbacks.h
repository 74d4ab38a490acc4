// The plug-in's IServerPluginCallbacks (version 001, 17 slots, the same on both compilers) and
// its IGameEventListener, called at the engine's slot numbers.
#pragma once

#include <stdbool.h>

#include "factories.h"
#include "records.h"

// PLUGIN_RESULT
enum { PLUGIN_CONTINUE = 0, PLUGIN_OVERRIDE = 1, PLUGIN_STOP = 2 };

// Hands the plug-in two factories, one for the engine's interfaces and one for the game's; false
// means that the plug-in refused to load.
bool callbacks_load(void* plugin, factory_fn engine, factory_fn game);
void callbacks_unload(void* plugin);
void callbacks_pause(void* plugin);
void callbacks_unpause(void* plugin);
const char* callbacks_get_plugin_description(void* plugin);
void callbacks_level_init(void* plugin, const char* map);
// edict_count covers the whole list, not just the players. A level with 2 client slots has 11
// edicts: edict 0, clients 1 and 2, and 8 others.
void callbacks_server_activate(void* plugin, struct edict* list, int edict_count, int max_clients);
void callbacks_game_frame(void* plugin, bool simulating);
void callbacks_level_shutdown(void* plugin);
void callbacks_client_active(void* plugin, struct edict* client);
void callbacks_client_disconnect(void* plugin, struct edict* client);
void callbacks_client_put_in_server(void* plugin, struct edict* client, const char* name);
// Tells the plug-in which client typed the console command that follows, so it has to come before
// that command runs.
void callbacks_set_command_client(void* plugin, int index);
void callbacks_client_settings_changed(void* plugin, struct edict* client);
// The result is a PLUGIN_ value, while the verdict on the player goes through allow; reject is a
// buffer of reject_length bytes for the refusal text.
int callbacks_client_connect(void* plugin, bool* allow, struct edict* client, const char* name,
                             const char* address, char* reject, int reject_length);
int callbacks_client_command(void* plugin, struct edict* client);
int callbacks_network_id_validated(void* plugin, const char* user, const char* network_id);

// IGameEventListener::FireGameEvent on the listener the plug-in subscribed.
void listener_fire_game_event(void* listener, struct key_values* event);
