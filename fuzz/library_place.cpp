// Where the plug-in library stands.
#include "fuzz/library_place.h"

#include <dlfcn.h>

#include "fuzz/fuzz_harness.h"

namespace fuzz {

// The first call records the library's base address, and later calls in the process must find the
// same one. inside may be any address within the library, since dladdr finds the base.
void CheckLibraryPlace(const void* inside) {
    static const void* first = nullptr;
    Dl_info info;
    if (!dladdr(inside, &info)) Fail("no library holds the plug-in object");
    if (!first) first = info.dli_fbase;
    if (info.dli_fbase != first) {
        Fail(
            "the plug-in library came back at another address, where the fuzzer would lose "
            "its coverage: a limit of this harness, not a fault of the plug-in");
    }
}

}  // namespace fuzz
