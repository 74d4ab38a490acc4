// vstdlib stand-in: Q_snprintf, always terminated within the given size.
#include <stdarg.h>
#include <stdio.h>

#include "support_libraries.h"

// Formats into a bounded buffer and returns the untruncated length: "hello" into size 4 stores
// "hel" and returns 5. Bad arguments or a formatting error return 0.
VSTDLIB_API int Q_snprintf(char* buffer, int size, const char* format, ...) {
    if (!buffer || size < 1 || !format) return 0;
    va_list arguments;
    va_start(arguments, format);
    const int length = vsnprintf(buffer, (size_t)size, format, arguments);
    va_end(arguments);
    if (length < 0) buffer[0] = '\0';
    buffer[size - 1] = '\0';
    return length < 0 ? 0 : length;
}
