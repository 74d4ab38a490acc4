// The program's own __cxa_atexit, which every library's registration of a destructor passes
// through. The plug-in's are kept by fuzz/plugin_image.cpp, which runs them whenever it puts
// the library back as at load; the others go straight on to the C library (past the sanitizer
// runtime's own __cxa_atexit, which adds an exit handler of its own for every one).
#include <dlfcn.h>

#include "fuzz/plugin_image.h"

extern "C" __attribute__((visibility("default"))) int __cxa_atexit(void (*function)(void*),
                                                                   void* argument, void* library) {
    if (fuzz::TakePluginExitHandler(function, argument, library)) return 0;
    using Register = int (*)(void (*)(void*), void*, void*);
    static const Register next = reinterpret_cast<Register>(dlsym(RTLD_NEXT, "__cxa_atexit"));
    return next(function, argument, library);
}
