// The plug-in's address range, held by an inaccessible mapping while the library is closed.
#include "fuzz/library_place.h"

#include <dlfcn.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

#include "fuzz/fuzz_harness.h"
#include "host/standin/standin_engine.h"

namespace fuzz {

namespace {

uintptr_t g_begin = 0;
uintptr_t g_end = 0;
bool g_held = false;

// The span of the library whose load address is base, all its loaded segments.
struct Span {
    uintptr_t base;
    uintptr_t begin;
    uintptr_t end;
};

int FindSpan(dl_phdr_info* info, size_t, void* data) {
    Span& span = *static_cast<Span*>(data);
    uintptr_t begin = UINTPTR_MAX, end = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD) continue;
        const uintptr_t start = info->dlpi_addr + segment.p_vaddr;
        if (start < begin) begin = start;
        if (start + segment.p_memsz > end) end = start + segment.p_memsz;
    }
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    if ((begin & ~(page - 1)) != span.base) return 0;
    span.begin = begin;
    span.end = end;
    return 1;
}

uintptr_t BaseOf(const void* inside) {
    Dl_info info;
    return dladdr(inside, &info) ? reinterpret_cast<uintptr_t>(info.dli_fbase) : 0;
}

}  // namespace

void SettleLibraryPlace() {
    standin::StandInEngine engine;
    if (!engine.LoadPlugin(standin::BuiltPluginPath())) {
        Fail("cannot load the plug-in: " + engine.LoadError());
    }
    engine.UnloadPlugin();
    if (!engine.LoadPlugin(standin::BuiltPluginPath())) {
        Fail("cannot load the plug-in: " + engine.LoadError());
    }
    const long page = sysconf(_SC_PAGESIZE);
    Span span{BaseOf(engine.Plugin()), 0, 0};
    if (!span.base || !dl_iterate_phdr(&FindSpan, &span)) Fail("the plug-in's segments not found");
    g_begin = span.begin & ~static_cast<uintptr_t>(page - 1);
    g_end = (span.end + static_cast<uintptr_t>(page) - 1) & ~static_cast<uintptr_t>(page - 1);
    engine.UnloadPlugin();
    HoldLibraryPlace();
}

void HoldLibraryPlace() {
    if (g_held || !g_begin) return;
    void* held = mmap(reinterpret_cast<void*>(g_begin), g_end - g_begin, PROT_NONE,
                      MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_FIXED_NOREPLACE, -1, 0);
    if (held == MAP_FAILED) return;  // taken already: CheckLibraryPlace will tell
    if (reinterpret_cast<uintptr_t>(held) != g_begin) {
        munmap(held, g_end - g_begin);  // a kernel that took the address as a mere hint
        return;
    }
    g_held = true;
}

void ReleaseLibraryPlace() {
    if (!g_held) return;
    munmap(reinterpret_cast<void*>(g_begin), g_end - g_begin);
    g_held = false;
}

void CheckLibraryPlace(const void* inside) {
    const uintptr_t base = BaseOf(inside);
    if (base != g_begin) {
        Fail(
            "the plug-in library came back at another address, where the fuzzer would lose "
            "its coverage: a limit of this harness, not a fault of the plug-in");
    }
}

}  // namespace fuzz
