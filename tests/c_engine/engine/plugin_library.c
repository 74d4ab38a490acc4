// The plug-in library through LoadLibrary on Windows and dlopen elsewhere.
#include "plugin_library.h"

#include <stdio.h>
#include <string.h>

#include "platform_abi.h"

#if defined(_WIN32)
#include <windows.h>

// Loads a shared library, finds its CreateInterface export, unloads it again and works out the
// folder of the running program. The same functions are written twice, and the platform picks one
// set at compile time. The library handle travels as a plain void pointer, so callers need no
// system header. A factory found in the library points into its code, so closing has to come after
// the last use of anything obtained from it.
const char path_separator = '\\';

void* plugin_library_open(const char* path, char* error, size_t error_size) {
    HMODULE library = LoadLibraryA(path);
    // The error buffer is written on failure alone; after a success it keeps its old content.
    if (!library) snprintf(error, error_size, "LoadLibrary failed (error %lu)", GetLastError());
    return (void*)library;
}

factory_fn plugin_library_create_interface(void* library) {
    // Through the generic function type, as FARPROC claims another convention.
    return (factory_fn)(slot_fn)GetProcAddress((HMODULE)library, "CreateInterface");
}

void plugin_library_close(void* library) { FreeLibrary((HMODULE)library); }

bool executable_folder(char* out, size_t size) {
    const DWORD length = GetModuleFileNameA(NULL, out, (DWORD)size);
    // A path that does not fit is cut and reported with length equal to size, so that case is
    // refused too.
    if (length == 0 || length >= size) return false;
    char* cut = strrchr(out, '\\');
    if (!cut) return false;
    *cut = '\0';
    return true;
}

#else
#include <dlfcn.h>
#include <unistd.h>

const char path_separator = '/';

void* plugin_library_open(const char* path, char* error, size_t error_size) {
    // RTLD_NOW makes an unresolved symbol fail here instead of at its first call; RTLD_LOCAL keeps
    // the library's symbols from serving libraries loaded later.
    void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        // dlerror clears its message when read, so it is called once and the result kept.
        const char* reason = dlerror();
        snprintf(error, error_size, "%s", reason ? reason : "dlopen failed");
    }
    return library;
}

factory_fn plugin_library_create_interface(void* library) {
    // The only way from dlsym's object pointer to a function pointer.
    factory_fn function;
    void* symbol = dlsym(library, "CreateInterface");
    memcpy(&function, &symbol, sizeof function);
    return function;
}

void plugin_library_close(void* library) { dlclose(library); }

bool executable_folder(char* out, size_t size) {
    const ssize_t length = readlink("/proc/self/exe", out, size - 1);
    // readlink adds no terminator and cuts silently, so a completely filled buffer counts as cut:
    // with size 16, a path of 14 bytes is the longest accepted.
    if (length <= 0 || (size_t)length >= size - 1) return false;
    out[length] = '\0';
    char* cut = strrchr(out, '/');
    if (!cut) return false;
    *cut = '\0';
    return true;
}

#endif
