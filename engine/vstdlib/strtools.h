// vstdlib: string helpers.
#pragma once

#include "engine/platform.h"

extern "C" {
// printf-style formatting into buffer, writing at most size bytes, the terminating zero
// included. Callers here never rely on the result.
QL_VSTDLIB_API int Q_snprintf(char* buffer, int size, const char* format, ...) QL_PRINTF(3, 4);
}
