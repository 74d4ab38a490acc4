// The engine's two interface factories that Load receives, and what the plug-in asked of them.
#pragma once

#include <stdbool.h>

// A factory: a version string and an optional return code (0 given, 1 not) in, the interface
// or null out. cdecl on every platform.
typedef void* (*factory_fn)(const char* name, int* return_code);

void* engine_factory(const char* name, int* return_code);
void* game_factory(const char* name, int* return_code);

// The plug-in's requests since the last check must be exactly these, in order: game[i] tells
// the factory (game or engine) and names[i] the version string. Reports every difference, then
// forgets the requests.
void factories_check(int count, const bool* game, const char* const* names);
