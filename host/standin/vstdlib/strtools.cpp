// The stand-in vstdlib's Q_snprintf, on top of the C library, with termination guaranteed on every
// platform.
#include "engine/vstdlib/strtools.h"

#include <cstdarg>
#include <cstdio>

extern "C" int Q_snprintf(char* buffer, int size, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int length =
        std::vsnprintf(buffer, size > 0 ? static_cast<size_t>(size) : 0, format, args);
    va_end(args);
    if (size > 0) buffer[size - 1 < length || length < 0 ? size - 1 : length] = '\0';
    return length;
}
