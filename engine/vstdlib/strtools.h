// vstdlib: the string and file-name helpers every SDK-built module may take from it. The C
// names (Q_*) are the old spellings of the same functions.
#pragma once

#include <cstdarg>
#include <cstddef>

#include "engine/platform.h"

extern "C" {
// printf-style formatting into buffer, writing at most size bytes, the terminating zero
// included. Callers here never rely on the result.
QL_VSTDLIB_API int Q_snprintf(char* buffer, int size, const char* format, ...) QL_PRINTF(3, 4);
}

QL_VSTDLIB_API int V_snprintf(char* buffer, int size, const char* format, ...) QL_PRINTF(3, 4);
QL_VSTDLIB_API int V_vsnprintf(char* buffer, int size, const char* format, va_list args);
QL_VSTDLIB_API void V_strncpy(char* destination, const char* source, int size);
QL_VSTDLIB_API char* V_strncat(char* destination, const char* source, size_t size, int most_chars);
QL_VSTDLIB_API void V_binarytohex(const unsigned char* in, int in_bytes, char* out, int out_size);
QL_VSTDLIB_API const char* V_strnistr(const char* text, const char* search, int count);
QL_VSTDLIB_API void V_hextobinary(const char* in, int in_chars, unsigned char* out, int out_size);
