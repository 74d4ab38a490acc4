// Exports of the server's support libraries that the stand-ins do not model. A plug-in that
// imports one still loads, as on the server; calling it is reported as an engine fault that
// names it (ReportUnmodelledCall) and gives zero. Data the server exports is there with its
// size: zeros, or for a table of functions, entries that report a call through them.
#pragma once

#include "engine/platform.h"
#include "host/standin/tier0/console_hook.h"

// Each name is defined as it stands, with C linkage: on Linux that is the symbol itself, also
// for the C++ names (which the files list for Linux only).
// A function; the caller pops its arguments (cdecl), so any arguments it was given are safe.
#define QL_UNMODELLED_FUNCTION(library, symbol) \
    extern "C" QL_DLL_EXPORT int symbol() {     \
        ReportUnmodelledCall(library, #symbol); \
        return 0;                               \
    }

// A data object of size bytes, all zeros.
#define QL_UNMODELLED_DATA(symbol, size)  \
    extern "C" {                          \
    QL_DLL_EXPORT char symbol[size] = {}; \
    }

// A table of words entries, each a function that reports a call through the table; filled
// when the library is loaded.
#define QL_UNMODELLED_TABLE(library, symbol, words)            \
    extern "C" {                                               \
    QL_DLL_EXPORT int (*symbol[words])() = {};                 \
    }                                                          \
    namespace {                                                \
    int symbol##_Entry() {                                     \
        ReportUnmodelledCall(library, "an entry of " #symbol); \
        return 0;                                              \
    }                                                          \
    const bool symbol##_Filled = [] {                          \
        for (auto& entry : symbol) entry = symbol##_Entry;     \
        return true;                                           \
    }();                                                       \
    }
