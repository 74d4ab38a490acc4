// What the stand-in tier0 and vstdlib export of a C++ runtime. The server's two libraries
// each carry a copy of their compiler's runtime (2006) and export its names unversioned, so
// that a library loaded after them whose runtime is not its own may have its operator new,
// exception handling, unwinding and type information bound there. The stand-ins export the
// same names, as functions that report any call as an engine fault and end the process, and
// as data (type information, std::nothrow, handlers) that is harmless to hold and whose
// entries report the same when called through: a wrong binding shows at its first use, and
// tests/package/check_bindings.cmake finds it at load. Linux only: on Windows every import names
// its DLL, and nothing binds by name alone.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "engine/platform.h"

namespace standin {

[[noreturn]] inline void ReportRuntimeCall(const char* library, const char* name) {
    std::fprintf(stderr,
                 "engine fault: %s's copy of the C++ runtime was called (%s): the caller's C++ "
                 "runtime is bound to the server's support library\n",
                 library, name);
    std::fflush(stderr);
    std::abort();
}

}  // namespace standin

// The names whose mangling holds size_t or ptrdiff_t, built for the word size at hand.
#if __SIZEOF_SIZE_T__ == 4
#define QL_RUNTIME_SIZE_T j
#define QL_RUNTIME_PTRDIFF_T i
#else
#define QL_RUNTIME_SIZE_T m
#define QL_RUNTIME_PTRDIFF_T l
#endif
#define QL_RUNTIME_NAME(head, type, tail) QL_RUNTIME_NAME_(head, type, tail)
#define QL_RUNTIME_NAME_(head, type, tail) head##type##tail

// A function of the runtime (symbol: its mangled name), made in a file that defines
// QL_RUNTIME_LIBRARY as the library's name. Its own name in C++ differs, so that the compiler
// does not take it for the one it knows.
#define QL_RUNTIME_FUNCTION(symbol) QL_RUNTIME_FUNCTION_(symbol)
#define QL_RUNTIME_FUNCTION_(symbol)                               \
    extern "C" QL_DLL_EXPORT void Stub##symbol() __asm__(#symbol); \
    void Stub##symbol() { ::standin::ReportRuntimeCall(QL_RUNTIME_LIBRARY, #symbol); }

// A data object of the runtime: room enough for any of them (a table of virtual functions,
// type information, a handler), every word of it a function that reports a call through it.
#define QL_RUNTIME_DATA(symbol)                                                          \
    namespace {                                                                          \
    void symbol##_Entry() { ::standin::ReportRuntimeCall(QL_RUNTIME_LIBRARY, #symbol); } \
    }                                                                                    \
    extern "C" QL_DLL_EXPORT void (*const symbol[16])() = {                              \
        symbol##_Entry, symbol##_Entry, symbol##_Entry, symbol##_Entry,                  \
        symbol##_Entry, symbol##_Entry, symbol##_Entry, symbol##_Entry,                  \
        symbol##_Entry, symbol##_Entry, symbol##_Entry, symbol##_Entry,                  \
        symbol##_Entry, symbol##_Entry, symbol##_Entry, symbol##_Entry};
