// vstdlib: string helpers that behave the same on every platform.
#pragma once

#include "engine/platform.h"

extern "C" {
// printf-style formatting into buffer, writing at most size bytes with the terminating zero
// always among them (when size > 0). Returns the length the full text would have had.
QL_VSTDLIB_API int Q_snprintf(char* buffer, int size, const char* format, ...) QL_PRINTF(3, 4);
}
