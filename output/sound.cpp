// Sound broadcast: every connected client is asked to play a sound itself.
#include "announcer/client_walk.h"
#include "plugin/engine_interfaces.h"
#include "plugin/quellor_plugin.h"

void CQuellorPlugin::PlayOnAll(const char* path) {
    if (!engine || !path) return;
    // The path is always the format's argument, so a "%" in it reaches the client as written.
    ForEachConnectedClient(
        [path](edict_t* client) { engine->ClientCommand(client, "play \"%s\"", path); });
}
