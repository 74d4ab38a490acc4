// The stand-in tier0's platform functions: the clock, threads and atomic operations, the
// heap. The host runs its plug-ins on one thread, the server's main thread.
#include <cstdlib>
#include <cstring>

#include "engine/platform.h"
#include "host/standin/tier0/console_hook.h"

#if defined(_WIN32)
extern "C" __declspec(dllimport) void __stdcall Sleep(unsigned long milliseconds);
extern "C" __declspec(dllimport) unsigned long __stdcall GetCurrentThreadId();
#else
#include <pthread.h>
#include <time.h>
#endif

namespace {

// Seconds, changed by SetHostClock alone. Real time does not move it, so plug-in code that loops
// until Plat_FloatTime advances, without returning to the host, would wait forever.
double g_clock = 0.0;

// The system's own id for the calling thread, cast to the type that the exported functions return.
unsigned long CurrentThread() {
#if defined(_WIN32)
    return GetCurrentThreadId();
#else
    return static_cast<unsigned long>(pthread_self());
#endif
}

// Enough room and zeros for what a caller reads of the processor's description.
struct ProcessorFacts {
    // Holds the size of the whole structure, padding included, as sizeof gives it.
    int size;
    unsigned char flags[16];
    long long speed;
    const char* vendor;
    char reserved[32];
};
// The vendor is an empty text, not null, so that reading it as a string works.
const ProcessorFacts g_processor = {static_cast<int>(sizeof(ProcessorFacts)), {}, 0, "", {}};

}  // namespace

extern "C" {

QL_DLL_EXPORT unsigned long Plat_PrimaryThreadID = 0;
QL_DLL_EXPORT unsigned long Plat_CurrentThreadID = 0;

void SetHostClock(double seconds) { g_clock = seconds; }

QL_DLL_EXPORT double Plat_FloatTime() { return g_clock; }
// Drops the fraction of a millisecond: a clock of 1.5 gives 1500, one of 0.0016 gives 1.
QL_DLL_EXPORT unsigned long Plat_MSTime() { return static_cast<unsigned long>(g_clock * 1000.0); }

QL_DLL_EXPORT void* Plat_Alloc(size_t size) { return std::malloc(size); }
QL_DLL_EXPORT void* Plat_Realloc(void* memory, size_t size) { return std::realloc(memory, size); }
QL_DLL_EXPORT void Plat_Free(void* memory) { std::free(memory); }
// A size of zero or less still asks for one byte, which also keeps a negative int from turning
// into a huge size_t.
QL_DLL_EXPORT void* MemAllocScratch(int size) {
    return std::malloc(size > 0 ? static_cast<size_t>(size) : 1);
}
QL_DLL_EXPORT void MemFreeScratch() {}
QL_DLL_EXPORT void ZeroMemory(void* memory, size_t size) { std::memset(memory, 0, size); }
QL_DLL_EXPORT const void* GetCPUInformation() { return &g_processor; }

QL_DLL_EXPORT unsigned long ThreadGetCurrentId() { return CurrentThread(); }
QL_DLL_EXPORT unsigned long Plat_GetCurrentThreadID() { return CurrentThread(); }
// Answers true without comparing ids, which holds only while the host keeps its plug-ins on one
// thread.
QL_DLL_EXPORT bool ThreadInMainThread() { return true; }
QL_DLL_EXPORT int ThreadGetPriority(void*) { return 0; }
// Really blocks the thread, yet leaves g_clock as it was, so Plat_FloatTime gives the same answer
// before and after.
QL_DLL_EXPORT void ThreadSleep(unsigned milliseconds) {
#if defined(_WIN32)
    Sleep(milliseconds);
#else
    // nanosleep refuses a nanosecond part of a full second or more, hence the split: 1500 gives 1
    // second and 500000000 nanoseconds.
    timespec wait{static_cast<time_t>(milliseconds / 1000),
                  static_cast<long>(milliseconds % 1000) * 1000000L};
    nanosleep(&wait, nullptr);
#endif
}

// Returns the new value, as the decrement does: 5 becomes 6 and 6 is returned.
QL_DLL_EXPORT long ThreadInterlockedIncrement(long volatile* value) {
    return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST);
}
QL_DLL_EXPORT long ThreadInterlockedDecrement(long volatile* value) {
    return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST);
}
QL_DLL_EXPORT long ThreadInterlockedExchange(long volatile* target, long value) {
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
// Returns the value from before the addition, unlike the increment: adding 3 to 5 stores 8 and
// returns 5.
QL_DLL_EXPORT long ThreadInterlockedExchangeAdd(long volatile* target, long value) {
    return __atomic_fetch_add(target, value, __ATOMIC_SEQ_CST);
}
QL_DLL_EXPORT long ThreadInterlockedCompareExchange(long volatile* target, long value,
                                                    long comparand) {
    // On a mismatch the builtin writes the value it found into comparand; on a match comparand
    // equals it already. Either way comparand ends as the old value: with 7 in target, comparand 7
    // and value 9 store 9 and return 7, while comparand 4 stores nothing and also returns 7. The
    // false asks for the strong form, which does not fail on equal values.
    __atomic_compare_exchange_n(target, &comparand, value, false, __ATOMIC_SEQ_CST,
                                __ATOMIC_SEQ_CST);
    return comparand;
}
QL_DLL_EXPORT void* ThreadInterlockedExchangePointer(void* volatile* target, void* value) {
    return __atomic_exchange_n(target, value, __ATOMIC_SEQ_CST);
}
// Callers learn whether the swap took place by comparing the result with the comparand they
// passed; equal means that value was stored.
QL_DLL_EXPORT void* ThreadInterlockedCompareExchangePointer(void* volatile* target, void* value,
                                                            void* comparand) {
    __atomic_compare_exchange_n(target, &comparand, value, false, __ATOMIC_SEQ_CST,
                                __ATOMIC_SEQ_CST);
    return comparand;
}
}
