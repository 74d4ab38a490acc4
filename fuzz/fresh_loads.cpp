// What lets a fuzz target open the plug-in library afresh for every input without the
// process growing: two habits of the sanitizer runtime that only matter when one library is
// loaded and unloaded a million times.
#include <dlfcn.h>

extern "C" {

// The runtime keeps a record of every global variable of every library it ever saw loaded,
// and never lets one go; the plug-in's globals are left unrecorded instead (their overflows
// still meet the bounds checks of -fsanitize=undefined).
const char* __asan_default_options() { return "report_globals=0"; }

// The runtime's own __cxa_atexit adds an exit handler of its own that never goes away for
// every one a library registers, so the C library's exit list grows by some kilobytes per
// load of the plug-in. This one, which the program exports in its place, passes the call
// straight on.
__attribute__((visibility("default"))) int __cxa_atexit(void (*function)(void*), void* argument,
                                                        void* library) {
    using Register = int (*)(void (*)(void*), void*, void*);
    static const Register next = reinterpret_cast<Register>(dlsym(RTLD_NEXT, "__cxa_atexit"));
    return next(function, argument, library);
}
}
