// vstdlib: the engine's random numbers, one generator per process.
#pragma once

#include "engine/platform.h"

extern "C" {
// A random integer from low to high, both included.
QL_VSTDLIB_API int RandomInt(int low, int high);

// Restarts the sequence.
QL_VSTDLIB_API void RandomSeed(int seed);
}
