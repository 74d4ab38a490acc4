// An entity slot of the server. The plug-in never looks inside one: it only passes the
// addresses of client slots back to the engine.
#pragma once

struct edict_t {
    int m_Index;
};
