// Game events: the engine hands each event, as a KeyValues record, to every subscribed
// listener.
#pragma once

#include "engine/sdk/KeyValues.h"

#define INTERFACEVERSION_GAMEEVENTSMANAGER "GAMEEVENTSMANAGER001"

class IGameEventListener {
public:
    virtual ~IGameEventListener() = default;
    // event belongs to the engine and is valid only during the call.
    virtual void FireGameEvent(KeyValues* event) = 0;
};

class IGameEventManager {
public:
    // From now on every game event reaches listener; subscribing twice changes nothing.
    virtual bool AddListener(IGameEventListener* listener, bool server_side) = 0;
    // No further events; harmless for a listener that is not subscribed.
    virtual void RemoveListener(IGameEventListener* listener) = 0;

protected:
    ~IGameEventManager() = default;
};
