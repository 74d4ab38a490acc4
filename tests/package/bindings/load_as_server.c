/* Opens libraries as a server opens a plug-in: the support libraries first, each for every
 * later library to see (RTLD_GLOBAL), then the plug-in on its own (RTLD_LOCAL), every symbol
 * bound at once. A C program, so that no C++ runtime of its own is there before them.
 *
 *   load_as_server [--call FUNCTION] SUPPORT_LIBRARY ... PLUGIN
 *
 * --call then calls the plug-in's FUNCTION (no arguments, no result). Exit status 0 when
 * everything opened, 1 otherwise, with dlerror's text on standard error. */
#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
    const char* call = NULL;
    int first = 1;
    if (argc > 2 && strcmp(argv[1], "--call") == 0) {
        call = argv[2];
        first = 3;
    }
    if (argc - first < 1) {
        fputs("usage: load_as_server [--call FUNCTION] SUPPORT_LIBRARY ... PLUGIN\n", stderr);
        return 1;
    }
    for (int i = first; i < argc; ++i) {
        const int mode = RTLD_NOW | (i + 1 < argc ? RTLD_GLOBAL : RTLD_LOCAL);
        void* library = dlopen(argv[i], mode);
        if (!library) {
            fprintf(stderr, "%s\n", dlerror());
            return 1;
        }
        if (i + 1 == argc && call) {
            void* function = dlsym(library, call);
            if (!function) {
                fprintf(stderr, "%s\n", dlerror());
                return 1;
            }
            ((void (*)(void))function)();
        }
    }
    return 0;
}
