// What the stand-in vstdlib tells tests about KeyValues memory; the server's vstdlib has no
// such thing, so only the stand-in engine and the tests see this header.
#pragma once

#include "engine/platform.h"

extern "C" {
// KeyValues nodes allocated through KeyValuesSystem() and not yet freed, by every module.
QL_VSTDLIB_API long KeyValuesNodesInUse();
}
