// What differs between the two platforms at the seam to the engine: linkage of the library
// exports, and the few places where the engine's virtual tables are laid out differently.
//
// The Linux server is built with GCC and follows the Itanium C++ rules, as our compilers do
// on every platform. The Windows server is built with Microsoft's compiler, whose tables
// differ from what MinGW's g++ makes of the same class in two ways that touch us: a virtual
// destructor takes one slot instead of two, and overloaded virtuals sit in reverse order.
// The engine-facing classes mark those places with the macros below and are otherwise the
// same on both. MinGW's g++ already passes `this` in ECX for non-variadic members and uses
// cdecl for variadic ones, as Microsoft's compiler does, so no member says how it is called.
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

// The slots the engine's table has for a virtual destructor. They are ordinary virtuals
// that do nothing, never C++ destructors: nothing the engine holds is deleted through them
// (the plug-in's objects are static), and with MinGW a real one would take two slots where
// Microsoft's compiler has one deleting destructor that takes a flags word.
#if defined(_WIN32)
#define QL_DESTRUCTOR_SLOTS \
    virtual void* DeletingDestructorSlot(unsigned int /*flags*/) { return this; }
#else
#define QL_DESTRUCTOR_SLOTS                  \
    virtual void CompleteDestructorSlot() {} \
    virtual void DeletingDestructorSlot() {}
#endif

// Overloaded virtuals, each declaration in parentheses, in the order the engine's headers
// declare them. Microsoft's compiler places such a group at the first one's slot in reverse
// order; these macros put the declarations where each compiler's table has them.
#define QL_UNPAREN(...) __VA_ARGS__
#if defined(_WIN32)
#define QL_OVERLOADS_2(first, second) QL_UNPAREN second QL_UNPAREN first
#define QL_OVERLOADS_3(first, second, third) QL_UNPAREN third QL_UNPAREN second QL_UNPAREN first
#else
#define QL_OVERLOADS_2(first, second) QL_UNPAREN first QL_UNPAREN second
#define QL_OVERLOADS_3(first, second, third) QL_UNPAREN first QL_UNPAREN second QL_UNPAREN third
#endif
