// A short match played on the plug-in library, checked step by step.
#pragma once

#include "match_expect.h"

// Loads the library at path and plays the match, reporting every mismatch or stray call, then
// unloads it. False when the library could not be loaded or gave no plug-in object.
bool match_play(const char* path, struct match_tally* tally);
