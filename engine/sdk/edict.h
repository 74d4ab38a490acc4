// An entity slot of the server, as the engine lays out its edict list. The plug-in never
// looks inside one: it only steps through the list and passes the addresses of client slots
// back to the engine, so the stride must be the engine's.
#pragma once

class IServerNetworkable;
class IServerUnknown;

struct CBaseEdict {
    int m_fStateFlags;
    int m_NetworkSerialNumber;
    IServerNetworkable* m_pNetworkable;
    IServerUnknown* m_pUnk;
};

struct edict_t : public CBaseEdict {
    float freetime;
};
