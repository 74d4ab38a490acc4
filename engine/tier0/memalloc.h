// tier0: the server's allocator, which every SDK-built module may route its memory through
// (g_pMemAlloc). The release and the debug forms are overloads, placed by Microsoft's
// compiler in pairs, the debug form first; GCC keeps the order of declaration.
#pragma once

#include <cstddef>

#include "engine/platform.h"

typedef size_t (*MemAllocFailHandler_t)(size_t);

// A block from Alloc or Realloc goes back through Free of this same allocator; passing it to the C
// library's free or to delete would hand it to a heap that may not own it.
class IMemAlloc {
public:
#if defined(_WIN32)
    virtual void* Alloc(size_t size, const char* file, int line) = 0;
    virtual void* Alloc(size_t size) = 0;
    virtual void* Realloc(void* memory, size_t size, const char* file, int line) = 0;
    virtual void* Realloc(void* memory, size_t size) = 0;
    virtual void Free(void* memory, const char* file, int line) = 0;
    virtual void Free(void* memory) = 0;
    virtual void* Expand_NoLongerSupported(void* memory, size_t size, const char* file,
                                           int line) = 0;
    virtual void* Expand_NoLongerSupported(void* memory, size_t size) = 0;
#else
    // Slots follow these lines: the release forms take 0 to 3 and the debug forms 4 to 7, so
    // Free(memory) is slot 2 and its debug form slot 6. Reordering the lines would send calls to
    // the wrong function.
    virtual void* Alloc(size_t size) = 0;
    virtual void* Realloc(void* memory, size_t size) = 0;
    virtual void Free(void* memory) = 0;
    // Holds slot 3; taking it out would shift every slot after it.
    virtual void* Expand_NoLongerSupported(void* memory, size_t size) = 0;
    virtual void* Alloc(size_t size, const char* file, int line) = 0;
    virtual void* Realloc(void* memory, size_t size, const char* file, int line) = 0;
    virtual void Free(void* memory, const char* file, int line) = 0;
    virtual void* Expand_NoLongerSupported(void* memory, size_t size, const char* file,
                                           int line) = 0;
#endif
    // Both branches above declare eight functions, so this is slot 8 on either platform. No name
    // is overloaded from here on, and declaration order alone sets the remaining slots.
    virtual size_t GetSize(void* memory) = 0;
    // Pushes and pops nest, so each push needs its PopAllocDbgInfo on every way out of the
    // caller's scope.
    virtual void PushAllocDbgInfo(const char* file, int line) = 0;
    virtual void PopAllocDbgInfo() = 0;
    virtual long CrtSetBreakAlloc(long request) = 0;
    virtual int CrtSetReportMode(int report_type, int report_mode) = 0;
    virtual int CrtIsValidHeapPointer(const void* memory) = 0;
    virtual int CrtIsValidPointer(const void* memory, unsigned int size, int access) = 0;
    virtual int CrtCheckMemory() = 0;
    virtual int CrtSetDbgFlag(int flag) = 0;
    virtual void CrtMemCheckpoint(void* state) = 0;
    virtual void DumpStats() = 0;
    virtual void* CrtSetReportFile(int report_type, void* file) = 0;
    virtual void* CrtSetReportHook(void* hook) = 0;
    virtual int CrtDbgReport(int report_type, const char* file, int line, const char* module,
                             const char* format) = 0;
    virtual int heapchk() = 0;
    virtual bool IsDebugHeap() = 0;
    // Both parameters are references: the callee may overwrite the caller's file and line.
    virtual void GetActualDbgInfo(const char*& file, int& line) = 0;
    virtual void RegisterAllocation(const char* file, int line, int logical_size, int actual_size,
                                    unsigned time) = 0;
    virtual void RegisterDeallocation(const char* file, int line, int logical_size, int actual_size,
                                      unsigned time) = 0;
    virtual int GetVersion() = 0;
    virtual void CompactHeap() = 0;
    virtual MemAllocFailHandler_t SetAllocFailHandler(MemAllocFailHandler_t handler) = 0;

protected:
    // Not virtual, so it takes no slot; being protected, it also keeps a module from deleting the
    // allocator through this pointer.
    ~IMemAlloc() = default;
};

// An exported variable, not an accessor function: callers load the pointer from tier0 and then
// call through it.
extern "C" QL_TIER0_API IMemAlloc* g_pMemAlloc;
