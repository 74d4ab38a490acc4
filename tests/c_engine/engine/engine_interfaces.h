// The interface objects the engine's factories hand out. Each is a structure whose first field
// points at a table of the engine's size for that interface; every slot the plug-in has no
// business calling reports a stray call. Each object is built on its first request; the match
// tells the plug-in helpers beforehand which sender to expect.
#pragma once

void* engine_server_object(void);        // VEngineServer021
void* event_manager_object(void);        // GAMEEVENTSMANAGER001
void* plugin_helpers_object(void);       // ISERVERPLUGINHELPERS001
void* cvar_object(void);                 // VEngineCvar002
void* console_object(void);              // ICvar, the one vstdlib's GetCVarIF hands out
void* file_system_object(void);          // VFileSystem012
void* engine_trace_object(void);         // EngineTraceServer003
void* random_stream_object(void);        // VEngineRandom001
void* player_info_manager_object(void);  // PlayerInfoManager001, from the game factory

// Every CreateMessage of ISERVERPLUGINHELPERS001 must name sender (the plug-in's callbacks
// object) as its sender.
void plugin_helpers_expect_sender(const void* sender);
