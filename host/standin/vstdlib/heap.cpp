// The stand-in vstdlib's C-named entry points that sit beside its C++ ones: the debug heap,
// and Q_stristr.
//
// The debug-heap entry points, which a module built for debugging may call
// in place of malloc and free: the C library's heap, whatever block type and origin they name.
#include <cstdlib>
#if defined(_WIN32)
#include <malloc.h>
#else
#include <malloc.h>
#endif

#include "engine/platform.h"
#include "engine/vstdlib/strtools.h"

extern "C" {

QL_DLL_EXPORT void* _malloc_dbg(size_t size, int, const char*, int) { return std::malloc(size); }
QL_DLL_EXPORT void* _nh_malloc_dbg(size_t size, int, int, const char*, int) {
    return std::malloc(size);
}
QL_DLL_EXPORT void* _calloc_dbg(size_t count, size_t size, int, const char*, int) {
    return std::calloc(count, size);
}
QL_DLL_EXPORT void* _realloc_dbg(void* memory, size_t size, int, const char*, int) {
    return std::realloc(memory, size);
}
QL_DLL_EXPORT void* _expand_dbg(void*, size_t, int, const char*, int) { return nullptr; }
QL_DLL_EXPORT void _free_dbg(void* memory, int) { std::free(memory); }
QL_DLL_EXPORT size_t _msize_dbg(void* memory, int) {
    if (!memory) return 0;
#if defined(_WIN32)
    return _msize(memory);
#else
    return malloc_usable_size(memory);
#endif
}
}

// Q_stristr under its C name; its C++ overload of the same shape is in strtools.cpp.
extern "C" QL_DLL_EXPORT const char* Q_stristr(const char* text, const char* search) {
    return V_strnistr(text, search, -1);
}
