// Saving the plug-in library's writable memory once, and putting it back before each load.
#include "fuzz/plugin_image.h"

#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sanitizer/allocator_interface.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/fuzz_harness.h"
#include "host/standin/standin_engine.h"

namespace fuzz {

namespace {

// A stretch of memory, by address.
struct Span {
    uintptr_t begin = 0;
    uintptr_t end = 0;
};

// A heap block that a global pointed to at load, with its bytes then.
struct HeapBlock {
    uintptr_t holder;  // the address of that global pointer
    std::vector<unsigned char> bytes;
};

struct ExitHandler {
    void (*function)(void*);
    void* argument;
};

struct Image {
    std::string path;  // as opened: the loader's name of the library, which the engine opens too
    uintptr_t base = 0;
    // The writable segment, past its head that becomes read-only once relocated.
    Span writable;
    Span counters;  // libFuzzer's, inside the writable segment
    std::vector<unsigned char> saved;
    std::vector<HeapBlock> blocks;
    std::vector<ExitHandler> handlers;  // in the order registered
    std::vector<ExitHandler> handlers_at_load;
};

// Never destroyed: exit handlers are registered from the program's first moments to its last.
Image& TheImage() {
    static Image* image = new Image();
    return *image;
}

// The sanitizer does not check these bytes: the spans cross the redzones between globals.
// Word by word where both ends allow it.
__attribute__((no_sanitize("address"))) void CopyUnchecked(uintptr_t from, uintptr_t to,
                                                           size_t size) {
    size_t i = 0;
    if (from % 8 == to % 8) {
        for (; i < size && (from + i) % 8 != 0; ++i) {
            reinterpret_cast<volatile unsigned char*>(to)[i] =
                reinterpret_cast<const volatile unsigned char*>(from)[i];
        }
        for (; i + 8 <= size; i += 8) {
            *reinterpret_cast<volatile uint64_t*>(to + i) =
                *reinterpret_cast<const volatile uint64_t*>(from + i);
        }
    }
    for (; i < size; ++i) {
        reinterpret_cast<volatile unsigned char*>(to)[i] =
            reinterpret_cast<const volatile unsigned char*>(from)[i];
    }
}

int FindWritableSegment(dl_phdr_info* info, size_t, void* data) {
    Image& image = *static_cast<Image*>(data);
    if (info->dlpi_addr != image.base || image.path != info->dlpi_name) return 0;
    uintptr_t read_only_end = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        const uintptr_t begin = image.base + header.p_vaddr;
        if (header.p_type == PT_LOAD && (header.p_flags & PF_W)) {
            if (image.writable.end) Fail("the plug-in library has more than one writable segment");
            image.writable = {begin, begin + header.p_memsz};
        }
        // The loader makes the whole pages of this head read-only after relocating them.
        const uintptr_t page = 4096;
        if (header.p_type == PT_GNU_RELRO) read_only_end = (begin + header.p_memsz) / page * page;
    }
    image.writable.begin = std::max(image.writable.begin, read_only_end);
    return 1;
}

// libFuzzer's counters are a section of their own: found in the file's section headers.
Span FindCounters(const Image& image) {
    std::ifstream file(image.path, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
    ElfW(Ehdr) elf;
    if (bytes.size() < sizeof elf) Fail("cannot read " + image.path);
    std::memcpy(&elf, bytes.data(), sizeof elf);
    auto section = [&](size_t index) {
        ElfW(Shdr) header{};
        const size_t at = elf.e_shoff + index * sizeof header;
        if (at + sizeof header <= bytes.size()) std::memcpy(&header, &bytes[at], sizeof header);
        return header;
    };
    const ElfW(Shdr) names = section(elf.e_shstrndx);
    for (size_t i = 0; i < elf.e_shnum; ++i) {
        const ElfW(Shdr) header = section(i);
        const char kName[] = "__sancov_cntrs";
        const size_t name = names.sh_offset + header.sh_name;
        if (name + sizeof kName <= bytes.size() &&
            std::memcmp(&bytes[name], kName, sizeof kName) == 0) {
            return {image.base + header.sh_addr, image.base + header.sh_addr + header.sh_size};
        }
    }
    return {};
}

void PutBack(const Image& image, Span span) {
    if (span.end > span.begin) {
        CopyUnchecked(
            reinterpret_cast<uintptr_t>(image.saved.data()) + (span.begin - image.writable.begin),
            span.begin, span.end - span.begin);
    }
}

}  // namespace

void OpenPluginImage() {
    Image& image = TheImage();
    if (!image.path.empty()) return;
    image.path = standin::BuiltPluginPath();
    // As the engine opens it; the engine's own opening finds it open.
    void* handle = dlopen(image.path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) Fail("cannot open the plug-in: " + std::string(dlerror()));
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0) Fail("no link map of the plug-in");
    image.base = map->l_addr;
    dl_iterate_phdr(FindWritableSegment, &image);
    if (image.writable.end <= image.writable.begin) Fail("the plug-in has no writable segment");
    image.counters = FindCounters(image);

    image.saved.resize(image.writable.end - image.writable.begin);
    CopyUnchecked(image.writable.begin, reinterpret_cast<uintptr_t>(image.saved.data()),
                  image.saved.size());
    // Every word that holds the start of a live heap block points at one of the library's.
    for (uintptr_t at = (image.writable.begin + 7) / 8 * 8; at + 8 <= image.writable.end; at += 8) {
        if (at >= image.counters.begin && at < image.counters.end) continue;
        uintptr_t word;
        std::memcpy(&word, &image.saved[at - image.writable.begin], sizeof word);
        const void* block = reinterpret_cast<const void*>(word);
        if (!__sanitizer_get_ownership(block)) continue;
        const auto* first = static_cast<const unsigned char*>(block);
        image.blocks.push_back({at, {first, first + __sanitizer_get_allocated_size(block)}});
    }
    image.handlers_at_load = image.handlers;
}

const std::string& PluginImagePath() { return TheImage().path; }

void RestorePluginImage() {
    Image& image = TheImage();
    // What closing the library would do: its destructors, the latest first.
    while (!image.handlers.empty()) {
        const ExitHandler handler = image.handlers.back();
        image.handlers.pop_back();
        handler.function(handler.argument);
    }
    image.handlers = image.handlers_at_load;

    const Span counters{std::max(image.counters.begin, image.writable.begin),
                        std::min(image.counters.end, image.writable.end)};
    if (counters.end > counters.begin) {
        PutBack(image, {image.writable.begin, counters.begin});
        PutBack(image, {counters.end, image.writable.end});
    } else {
        PutBack(image, image.writable);
    }
    // The blocks of the text buffers are arrays of char, made with new[] as the library
    // makes them, so that its delete[] matches.
    for (const HeapBlock& block : image.blocks) {
        char* made = new char[block.bytes.size()];
        std::memcpy(made, block.bytes.data(), block.bytes.size());
        std::memcpy(reinterpret_cast<void*>(block.holder), &made, sizeof made);
    }
}

bool TakePluginExitHandler(void (*function)(void*), void* argument, void* library) {
    Image& image = TheImage();
    Dl_info info;
    if (image.path.empty() || !dladdr(library, &info) || !info.dli_fname ||
        image.path != info.dli_fname) {
        return false;
    }
    image.handlers.push_back({function, argument});
    return true;
}

}  // namespace fuzz
