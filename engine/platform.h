// Linkage macros shared by the plug-in, the support libraries and the stand-in engine.
#pragma once

#if defined(_WIN32)
#define QL_DLL_EXPORT __declspec(dllexport)
#define QL_DLL_IMPORT __declspec(dllimport)
#else
#define QL_DLL_EXPORT __attribute__((visibility("default")))
#define QL_DLL_IMPORT
#endif

// Functions of tier0 and vstdlib are exported by their own library and imported everywhere else.
#if defined(QL_BUILDING_TIER0)
#define QL_TIER0_API QL_DLL_EXPORT
#else
#define QL_TIER0_API QL_DLL_IMPORT
#endif

#if defined(QL_BUILDING_VSTDLIB)
#define QL_VSTDLIB_API QL_DLL_EXPORT
#else
#define QL_VSTDLIB_API QL_DLL_IMPORT
#endif

// printf-style checking where the compiler offers it.
#if defined(__GNUC__)
#define QL_PRINTF(format_index, first_arg) __attribute__((format(printf, format_index, first_arg)))
#else
#define QL_PRINTF(format_index, first_arg)
#endif
