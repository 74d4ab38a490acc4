// The C exports of the stand-ins for tier0 and vstdlib. They carry names the engine's own
// libraries export and nothing else, so a plug-in that needs any other name fails to load.
#pragma once

#if defined(_WIN32)
#define C_ENGINE_EXPORT __declspec(dllexport)
#else
#define C_ENGINE_EXPORT __attribute__((visibility("default")))
#endif

#if defined(C_ENGINE_BUILDING_TIER0)
#define TIER0_API C_ENGINE_EXPORT
#else
#define TIER0_API
#endif

#if defined(C_ENGINE_BUILDING_VSTDLIB)
#define VSTDLIB_API C_ENGINE_EXPORT
#else
#define VSTDLIB_API
#endif

struct keyvalues_system;

// tier0: printf-style texts for the server console; the engine program collects them.
TIER0_API void Msg(const char* format, ...);
TIER0_API void Warning(const char* format, ...);

// vstdlib: a number from low to high as the engine program scripts it.
VSTDLIB_API int RandomInt(int low, int high);

// vstdlib: printf-style formatting into buffer; at most size bytes are written, the terminating
// zero always among them (nothing when size < 1). Returns the length of the whole text.
VSTDLIB_API int Q_snprintf(char* buffer, int size, const char* format, ...);

// vstdlib: the process-wide KeyValues allocator and symbol table.
VSTDLIB_API struct keyvalues_system* KeyValuesSystem(void);

// vstdlib: the console's current interface (ICvar), through which the variable code of every
// module tells the console of each change; the engine program's object.
VSTDLIB_API void* GetCVarIF(void);

// vstdlib: its interface factory. It answers only SUPPORT_CONTROL_VERSION (support_control.h):
// no plug-in asks a support library for that, and no name beyond the real ones is exported.
// Any other name gives null and, when return_code is not null, 1.
VSTDLIB_API void* CreateInterface(const char* name, int* return_code);
