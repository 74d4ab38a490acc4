// Game events of the KeyValues-based event manager (GAMEEVENTSMANAGER001): the engine hands
// each event, as a KeyValues record, to every subscribed listener.
#pragma once

#include "engine/platform.h"
#include "engine/sdk/KeyValues.h"

#define INTERFACEVERSION_GAMEEVENTSMANAGER "GAMEEVENTSMANAGER001"
#define INTERFACEVERSION_GAMEEVENTSMANAGER2 "GAMEEVENTSMANAGER002"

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
    virtual int LoadEventsFromFile(const char* file_name) = 0;
    virtual void Reset() = 0;
    virtual KeyValues* GetEvent(const char* name) = 0;
    // Overloads; the second subscribes listener to game events of every name.
    QL_OVERLOADS_2((virtual bool AddListener(IGameEventListener* listener, const char* event,
                                             bool server_side) = 0;),
                   (virtual bool AddListener(IGameEventListener* listener, bool server_side) = 0;))
    // No further events; harmless for a listener that is not subscribed.
    virtual void RemoveListener(IGameEventListener* listener) = 0;
    // Hands event to every listener of its name; event stays the caller's.
    virtual bool FireEvent(KeyValues* event) = 0;
    virtual bool FireEventServerOnly(KeyValues* event) = 0;
    virtual bool FireEventClientOnly(KeyValues* event) = 0;
    virtual bool SerializeKeyValues(KeyValues* event, void* buffer, void* event_type) = 0;
    virtual KeyValues* UnserializeKeyValue(void* buffer) = 0;

protected:
    ~IGameEventManager() = default;
};

// The newer event manager (GAMEEVENTSMANAGER002): events are objects of their own, made by
// the manager, read and written by key.
class IGameEvent {
public:
    QL_DESTRUCTOR_SLOTS
    virtual const char* GetName() const = 0;
    virtual bool IsReliable() const = 0;
    virtual bool IsLocal() const = 0;
    virtual bool IsEmpty(const char* key = nullptr) = 0;
    virtual bool GetBool(const char* key = nullptr, bool default_value = false) = 0;
    virtual int GetInt(const char* key = nullptr, int default_value = 0) = 0;
    virtual float GetFloat(const char* key = nullptr, float default_value = 0.0f) = 0;
    virtual const char* GetString(const char* key = nullptr, const char* default_value = "") = 0;
    virtual void SetBool(const char* key, bool value) = 0;
    virtual void SetInt(const char* key, int value) = 0;
    virtual void SetFloat(const char* key, float value) = 0;
    virtual void SetString(const char* key, const char* value) = 0;

protected:
    ~IGameEvent() = default;
};

class IGameEventListener2 {
public:
    QL_DESTRUCTOR_SLOTS
    // event belongs to the engine and is valid only during the call.
    virtual void FireGameEvent(IGameEvent* event) = 0;

protected:
    ~IGameEventListener2() = default;
};

class IGameEventManager2 {
public:
    QL_DESTRUCTOR_SLOTS
    virtual int LoadEventsFromFile(const char* file_name) = 0;
    virtual void Reset() = 0;
    virtual bool AddListener(IGameEventListener2* listener, const char* name, bool server_side) = 0;
    virtual bool FindListener(IGameEventListener2* listener, const char* name) = 0;
    virtual void RemoveListener(IGameEventListener2* listener) = 0;
    // A new event of that name, the caller's until it fires or frees it.
    virtual IGameEvent* CreateEvent(const char* name, bool force = false) = 0;
    // Hands event to every listener of its name, then frees it.
    virtual bool FireEvent(IGameEvent* event, bool dont_broadcast = false) = 0;
    virtual bool FireEventClientSide(IGameEvent* event) = 0;
    virtual IGameEvent* DuplicateEvent(IGameEvent* event) = 0;
    virtual void FreeEvent(IGameEvent* event) = 0;
    virtual bool SerializeEvent(IGameEvent* event, void* buffer) = 0;
    virtual IGameEvent* UnserializeEvent(void* buffer) = 0;

protected:
    ~IGameEventManager2() = default;
};
