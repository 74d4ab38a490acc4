// The stand-in tier0's allocator: the C library's heap, so that memory from it and from
// malloc may be mixed as on the server.
#include "engine/tier0/memalloc.h"

#include <cstdlib>
#if defined(_WIN32)
#include <malloc.h>
#else
#include <malloc.h>
#endif

namespace {

// _HEAP_OK: the heap is sound.
constexpr int kHeapOk = -2;

// Every allocation ends in the C library's heap; the overloads with a file and line drop them and
// call the plain ones. The debugging calls keep no records and give fixed answers.
class StandInMemAlloc final : public IMemAlloc {
public:
    void* Alloc(size_t size) override { return std::malloc(size); }
    // Follows realloc: null memory makes a new block, and on failure the old block remains the
    // caller's.
    void* Realloc(void* memory, size_t size) override { return std::realloc(memory, size); }
    void Free(void* memory) override { std::free(memory); }
    void* Expand_NoLongerSupported(void*, size_t) override { return nullptr; }
    void* Alloc(size_t size, const char*, int) override { return Alloc(size); }
    void* Realloc(void* memory, size_t size, const char*, int) override {
        return Realloc(memory, size);
    }
    void Free(void* memory, const char*, int) override { Free(memory); }
    void* Expand_NoLongerSupported(void*, size_t, const char*, int) override { return nullptr; }
    // Gives the block's usable size, which may exceed what was asked for: a request for 20 bytes
    // can report 24. Null is answered here, before the library's function sees it.
    size_t GetSize(void* memory) override {
        if (!memory) return 0;
#if defined(_WIN32)
        return _msize(memory);
#else
        return malloc_usable_size(memory);
#endif
    }
    void PushAllocDbgInfo(const char*, int) override {}
    void PopAllocDbgInfo() override {}
    long CrtSetBreakAlloc(long) override { return 0; }
    int CrtSetReportMode(int, int) override { return 0; }
    // This and the next two checks answer 1, meaning valid, without looking at the pointer or the
    // heap.
    int CrtIsValidHeapPointer(const void*) override { return 1; }
    int CrtIsValidPointer(const void*, unsigned int, int) override { return 1; }
    int CrtCheckMemory() override { return 1; }
    int CrtSetDbgFlag(int) override { return 0; }
    void CrtMemCheckpoint(void*) override {}
    void DumpStats() override {}
    void* CrtSetReportFile(int, void*) override { return nullptr; }
    void* CrtSetReportHook(void*) override { return nullptr; }
    int CrtDbgReport(int, const char*, int, const char*, const char*) override { return 0; }
    // A fixed answer as well; the heap is not walked.
    int heapchk() override { return kHeapOk; }
    bool IsDebugHeap() override { return false; }
    // Gives an empty text rather than null, so a caller may print file directly.
    void GetActualDbgInfo(const char*& file, int& line) override {
        file = "";
        line = 0;
    }
    void RegisterAllocation(const char*, int, int, int, unsigned) override {}
    void RegisterDeallocation(const char*, int, int, int, unsigned) override {}
    int GetVersion() override { return 1; }
    void CompactHeap() override {}
    // Keeps the handler only to hand it back to the next caller as the previous one, null at
    // first. Alloc and Realloc report failure by returning null and do not call it.
    MemAllocFailHandler_t SetAllocFailHandler(MemAllocFailHandler_t handler) override {
        MemAllocFailHandler_t previous = m_FailHandler;
        m_FailHandler = handler;
        return previous;
    }

private:
    MemAllocFailHandler_t m_FailHandler = nullptr;
};

StandInMemAlloc g_allocator;

}  // namespace

// Points at the one allocator object, which has static storage and must never be deleted.
IMemAlloc* g_pMemAlloc = &g_allocator;
