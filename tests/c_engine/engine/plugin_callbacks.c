// Calls into the plug-in's callbacks object and its listener through explicit slot numbers.
#include "plugin_callbacks.h"

#include "plugin_slots.h"

// Positions in the plug-in's method table, counted from 0. They are part of the binary interface:
// a changed number would call another method, with arguments it does not expect. Each wrapper
// below looks its entry up with plugin_slot, casts it to the matching type and calls it only when
// there is one.
enum callback_slot {
    SLOT_LOAD = 0,
    SLOT_UNLOAD = 1,
    SLOT_PAUSE = 2,
    SLOT_UNPAUSE = 3,
    SLOT_GET_PLUGIN_DESCRIPTION = 4,
    SLOT_LEVEL_INIT = 5,
    SLOT_SERVER_ACTIVATE = 6,
    SLOT_GAME_FRAME = 7,
    SLOT_LEVEL_SHUTDOWN = 8,
    SLOT_CLIENT_ACTIVE = 9,
    SLOT_CLIENT_DISCONNECT = 10,
    SLOT_CLIENT_PUT_IN_SERVER = 11,
    SLOT_SET_COMMAND_CLIENT = 12,
    SLOT_CLIENT_SETTINGS_CHANGED = 13,
    SLOT_CLIENT_CONNECT = 14,
    SLOT_CLIENT_COMMAND = 15,
    SLOT_NETWORK_ID_VALIDATED = 16,
};

// A table entry comes as a plain slot_fn, so these types supply the real signature. MEMBER sets
// the calling convention and self is the object, passed explicitly as the first argument. A type
// that does not fit its slot would still compile because of the cast, but the call would go wrong.
typedef bool(MEMBER* load_fn)(void* self, factory_fn engine, factory_fn game);
typedef void(MEMBER* plain_fn)(void* self);
typedef const char*(MEMBER* description_fn)(void* self);
typedef void(MEMBER* text_fn)(void* self, const char* text);
typedef void(MEMBER* server_activate_fn)(void* self, struct edict* list, int edict_count,
                                         int max_clients);
typedef void(MEMBER* flag_fn)(void* self, bool flag);
typedef void(MEMBER* edict_fn)(void* self, struct edict* client);
typedef void(MEMBER* edict_text_fn)(void* self, struct edict* client, const char* text);
typedef void(MEMBER* number_fn)(void* self, int number);
// The plug-in gets allow and reject as pointers it could write through; reject_length is the size
// of the reject buffer.
typedef int(MEMBER* client_connect_fn)(void* self, bool* allow, struct edict* client,
                                       const char* name, const char* address, char* reject,
                                       int reject_length);
// Takes the same arguments as edict_fn but returns an int, so ClientCommand cannot go through
// call_edict.
typedef int(MEMBER* client_command_fn)(void* self, struct edict* client);
typedef int(MEMBER* network_id_fn)(void* self, const char* user, const char* network_id);
typedef void(MEMBER* fire_game_event_fn)(void* self, struct key_values* event);

// For methods with neither arguments nor result. Without an entry nothing is called and the caller
// is not told.
static void call_plain(void* plugin, int slot, const char* what) {
    const slot_fn entry = plugin_slot(plugin, slot, what);
    if (entry) ((plain_fn)entry)(plugin);
}

// The same for methods that take just the client's edict.
static void call_edict(void* plugin, int slot, const char* what, struct edict* client) {
    const slot_fn entry = plugin_slot(plugin, slot, what);
    if (entry) ((edict_fn)entry)(plugin, client);
}

// The && skips the call when there is no entry, so a missing Load gives false, just like a Load
// that refuses.
bool callbacks_load(void* plugin, factory_fn engine, factory_fn game) {
    const slot_fn entry = plugin_slot(plugin, SLOT_LOAD, "Load");
    return entry && ((load_fn)entry)(plugin, engine, game);
}

void callbacks_unload(void* plugin) { call_plain(plugin, SLOT_UNLOAD, "Unload"); }

void callbacks_pause(void* plugin) { call_plain(plugin, SLOT_PAUSE, "Pause"); }

void callbacks_unpause(void* plugin) { call_plain(plugin, SLOT_UNPAUSE, "UnPause"); }

// Null can mean a missing entry or a null from the plug-in; the caller cannot tell which and must
// test for it.
const char* callbacks_get_plugin_description(void* plugin) {
    const slot_fn entry = plugin_slot(plugin, SLOT_GET_PLUGIN_DESCRIPTION, "GetPluginDescription");
    return entry ? ((description_fn)entry)(plugin) : NULL;
}

void callbacks_level_init(void* plugin, const char* map) {
    const slot_fn entry = plugin_slot(plugin, SLOT_LEVEL_INIT, "LevelInit");
    if (entry) ((text_fn)entry)(plugin, map);
}

// edict_count and max_clients are both ints side by side, so swapping them would go unnoticed by
// the compiler.
void callbacks_server_activate(void* plugin, struct edict* list, int edict_count, int max_clients) {
    const slot_fn entry = plugin_slot(plugin, SLOT_SERVER_ACTIVATE, "ServerActivate");
    if (entry) ((server_activate_fn)entry)(plugin, list, edict_count, max_clients);
}

void callbacks_game_frame(void* plugin, bool simulating) {
    const slot_fn entry = plugin_slot(plugin, SLOT_GAME_FRAME, "GameFrame");
    if (entry) ((flag_fn)entry)(plugin, simulating);
}

void callbacks_level_shutdown(void* plugin) {
    call_plain(plugin, SLOT_LEVEL_SHUTDOWN, "LevelShutdown");
}

void callbacks_client_active(void* plugin, struct edict* client) {
    call_edict(plugin, SLOT_CLIENT_ACTIVE, "ClientActive", client);
}

void callbacks_client_disconnect(void* plugin, struct edict* client) {
    call_edict(plugin, SLOT_CLIENT_DISCONNECT, "ClientDisconnect", client);
}

void callbacks_client_put_in_server(void* plugin, struct edict* client, const char* name) {
    const slot_fn entry = plugin_slot(plugin, SLOT_CLIENT_PUT_IN_SERVER, "ClientPutInServer");
    if (entry) ((edict_text_fn)entry)(plugin, client, name);
}

// index counts from 0, unlike the client slots: the caller passes slot - 1.
void callbacks_set_command_client(void* plugin, int index) {
    const slot_fn entry = plugin_slot(plugin, SLOT_SET_COMMAND_CLIENT, "SetCommandClient");
    if (entry) ((number_fn)entry)(plugin, index);
}

void callbacks_client_settings_changed(void* plugin, struct edict* client) {
    call_edict(plugin, SLOT_CLIENT_SETTINGS_CHANGED, "ClientSettingsChanged", client);
}

// The -1 for a missing entry differs from PLUGIN_CONTINUE, so the caller's check of the result
// reports it. In that case allow and reject stay as they were.
int callbacks_client_connect(void* plugin, bool* allow, struct edict* client, const char* name,
                             const char* address, char* reject, int reject_length) {
    const slot_fn entry = plugin_slot(plugin, SLOT_CLIENT_CONNECT, "ClientConnect");
    return entry ? ((client_connect_fn)entry)(plugin, allow, client, name, address, reject,
                                              reject_length)
                 : -1;
}

// Returns -1 without an entry, as callbacks_client_connect does, so a skipped call is not mistaken
// for PLUGIN_CONTINUE.
int callbacks_client_command(void* plugin, struct edict* client) {
    const slot_fn entry = plugin_slot(plugin, SLOT_CLIENT_COMMAND, "ClientCommand");
    return entry ? ((client_command_fn)entry)(plugin, client) : -1;
}

// Identifies the player by name and network id; unlike the other client calls it passes no edict.
int callbacks_network_id_validated(void* plugin, const char* user, const char* network_id) {
    const slot_fn entry = plugin_slot(plugin, SLOT_NETWORK_ID_VALIDATED, "NetworkIDValidated");
    return entry ? ((network_id_fn)entry)(plugin, user, network_id) : -1;
}

// The listener is an object with a table of its own, so the numbers in callback_slot do not apply
// to it. The event stays the caller's, which checks and frees it afterwards.
void listener_fire_game_event(void* listener, struct key_values* event) {
    const slot_fn entry =
        plugin_slot(listener, SLOT_LISTENER_FIRE_GAME_EVENT, "IGameEventListener FireGameEvent");
    if (entry) ((fire_game_event_fn)entry)(listener, event);
}
