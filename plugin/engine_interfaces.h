// The engine interfaces the plug-in holds, bound once by Load and kept until unload.
// Each is null until obtained; code that runs outside a successful Load tests it first.
#pragma once

#include "engine/eiface.h"
#include "engine/icvar.h"
#include "engine/igameevents.h"
#include "engine/iplayerinfo.h"
#include "engine/iserverplugin.h"

extern IPlayerInfoManager* playerinfomanager;
extern IVEngineServer* engine;
extern IGameEventManager* gameeventmanager;
extern IServerPluginHelpers* helpers;
// Required for a successful load, never called.
extern void* filesystem;
extern void* enginetrace;
extern void* randomStr;
// Bound by InitCVars.
extern ICvarV02* s_pCVar;
