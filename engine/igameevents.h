// Game events of the KeyValues-based event manager (GAMEEVENTSMANAGER001): the engine hands
// each event, as a KeyValues record, to every subscribed listener.
#pragma once

#include "engine/platform.h"
#include "engine/sdk/KeyValues.h"

#define INTERFACEVERSION_GAMEEVENTSMANAGER "GAMEEVENTSMANAGER001"

class IGameEventListener {
public:
    QL_DESTRUCTOR_SLOTS
    // event belongs to the engine and is valid only during the call.
    virtual void FireGameEvent(KeyValues* event) = 0;

protected:
    ~IGameEventListener() = default;
};

// Slots the plug-in never calls are declared in their place with no parameters: only their
// position matters here. Both AddListener keep their shapes: as overloads they are placed
// differently by the two platforms' compilers.
class IGameEventManager {
public:
    QL_DESTRUCTOR_SLOTS
    virtual void LoadEventsFromFile() = 0;
    virtual void Reset() = 0;
    virtual void GetEvent() = 0;
    // Overloads; the second subscribes listener to game events of every name.
    QL_OVERLOADS_2((virtual bool AddListener(IGameEventListener* listener, const char* event,
                                             bool server_side) = 0;),
                   (virtual bool AddListener(IGameEventListener* listener, bool server_side) = 0;))
    // No further events; harmless for a listener that is not subscribed.
    virtual void RemoveListener(IGameEventListener* listener) = 0;
    virtual void FireEvent() = 0;
    virtual void FireEventServerOnly() = 0;
    virtual void FireEventClientOnly() = 0;
    virtual void SerializeKeyValues() = 0;
    virtual void UnserializeKeyValue() = 0;

protected:
    ~IGameEventManager() = default;
};
