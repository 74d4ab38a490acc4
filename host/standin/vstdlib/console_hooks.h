// The stand-in vstdlib's way to tell whoever hosts the plug-in what reaches its console
// (GetCVarIF); the server's own vstdlib has no such thing, so only the stand-in engine sees
// this header.
#pragma once

#include "engine/platform.h"

class ConVar;

// Receives every change notice: the variable, which already holds its new text, and the text
// it had before.
typedef void (*ChangeNoticeHook)(ConVar* variable, const char* old_value);
// Receives every call through a slot of the console that the plug-in has no business calling.
typedef void (*StrayConsoleCallHook)(const char* interface_name, int slot, const char* method);

extern "C" {
// Installs both hooks; while one is null, what it would hear is ignored.
QL_VSTDLIB_API void SetConsoleHooks(ChangeNoticeHook notice, StrayConsoleCallHook stray);
}
