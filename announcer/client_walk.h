// The walk over the connected clients: what the client output needs of the player table
// (announcer/player_table.cpp).
#pragma once

#include <type_traits>

#include "engine/sdk/edict.h"

// Calls visit(context, client) for each connected client, in increasing slot order: each
// slot 1..max of the running server activation whose player-info record exists and reports its
// player connected. Without a player-info manager nothing is visited.
void VisitConnectedClients(void (*visit)(void* context, edict_t* client), void* context);

// Performs action(client) for each connected client, as VisitConnectedClients; allocates
// nothing.
template <typename Action>
void ForEachConnectedClient(Action&& action) {
    using Callable = std::remove_reference_t<Action>;
    VisitConnectedClients(
        [](void* context, edict_t* client) { (*static_cast<Callable*>(context))(client); },
        &action);
}
