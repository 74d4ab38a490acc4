// The engine's server interface, as far as a plug-in uses it.
#pragma once

#include "engine/platform.h"
#include "engine/sdk/edict.h"

#define INTERFACEVERSION_VENGINESERVER "VEngineServer021"
// Interfaces a plug-in may require without calling them.
#define FILESYSTEM_INTERFACE_VERSION "VFileSystem012"
#define INTERFACEVERSION_ENGINETRACE_SERVER "EngineTraceServer003"
#define VENGINE_SERVER_RANDOM_INTERFACE_VERSION "VEngineRandom001"

class IVEngineServer {
public:
    // Formats printf-style and has that one client run the text as a console command.
    virtual void ClientCommand(edict_t* client, const char* format, ...) QL_PRINTF(3, 4) = 0;

protected:
    ~IVEngineServer() = default;
};
