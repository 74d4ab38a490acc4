// vstdlib: the engine's random numbers. One generator per process; the same seed gives
// the same sequence on every platform, so a scripted run can be reproduced exactly.
#pragma once

#include "engine/platform.h"

extern "C" {
// A uniformly distributed integer from low to high, both included; low when high < low.
QL_VSTDLIB_API int RandomInt(int low, int high);

// Restarts the sequence.
QL_VSTDLIB_API void RandomSeed(int seed);
}
