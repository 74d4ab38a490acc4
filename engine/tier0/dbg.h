// tier0: the server console. Both print a printf-style text there.
#pragma once

#include "engine/platform.h"

extern "C" {
QL_TIER0_API void Msg(const char* format, ...) QL_PRINTF(1, 2);
QL_TIER0_API void Warning(const char* format, ...) QL_PRINTF(1, 2);
}
