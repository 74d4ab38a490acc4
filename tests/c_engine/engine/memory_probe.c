// Reading untrusted memory a page at a time: one byte of each page is probed (VirtualQuery on
// Windows; elsewhere a pipe, since the kernel reports an unreadable address instead of
// faulting), then read directly. Texts are read only up to their terminator, so that a checker
// of memory errors sees no read beyond them.
#include "memory_probe.h"

#include <stdint.h>
#include <string.h>

// The page size of the server platforms; protection never changes within a page.
#define PAGE_SIZE 4096u

#if defined(_WIN32)
#include <windows.h>

static bool page_readable(const void* address) {
    MEMORY_BASIC_INFORMATION region;
    if (VirtualQuery(address, &region, sizeof region) != sizeof region) return false;
    const DWORD readable = PAGE_READONLY | PAGE_READWRITE | PAGE_WRITECOPY | PAGE_EXECUTE_READ |
                           PAGE_EXECUTE_READWRITE | PAGE_EXECUTE_WRITECOPY;
    return region.State == MEM_COMMIT && (region.Protect & readable) &&
           !(region.Protect & (PAGE_GUARD | PAGE_NOACCESS));
}

#else
#include <errno.h>
#include <unistd.h>

static int probe_pipe[2] = {-1, -1};

static bool page_readable(const void* address) {
    if (probe_pipe[0] < 0 && pipe(probe_pipe) != 0) return false;
    ssize_t moved;
    do {
        moved = write(probe_pipe[1], address, 1);
    } while (moved < 0 && errno == EINTR);
    if (moved != 1) return false;
    char byte;
    do {
        moved = read(probe_pipe[0], &byte, 1);
    } while (moved < 0 && errno == EINTR);
    return moved == 1;
}

#endif

static bool range_readable(const void* address, size_t size) {
    const uintptr_t start = (uintptr_t)address;
    if (!address || start + size < start) return false;
    if (size == 0) return true;
    for (uintptr_t page = start - start % PAGE_SIZE; page < start + size; page += PAGE_SIZE)
        if (!page_readable((const void*)(page < start ? start : page))) return false;
    return true;
}

bool copy_readable(const void* address, void* out, size_t size) {
    if (!range_readable(address, size)) return false;
    memcpy(out, address, size);
    return true;
}

bool read_text(const void* address, char* out, size_t out_size) {
    if (out_size == 0) return false;
    out[0] = '\0';
    const char* at = address;
    for (size_t length = 0; length + 1 < out_size; ++length, ++at) {
        if ((length == 0 || (uintptr_t)at % PAGE_SIZE == 0) && !range_readable(at, 1)) break;
        out[length] = *at;
        if (*at == '\0') return true;
    }
    out[0] = '\0';
    return false;
}
