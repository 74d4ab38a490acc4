# The names the plug-in means to take from the server's support libraries. Everything else it
# needs comes from the C runtime (glibc; kernel32 and msvcrt on Windows) or is its own; the
# checks of the built plug-in (tests/package/check_bindings.cmake,
# tests/package/check_dll_exports.cmake) fail on any other name bound to, or imported from, tier0 or vstdlib.
set(QUELLOR_TIER0_IMPORTS Msg Warning)
set(QUELLOR_VSTDLIB_IMPORTS RandomInt Q_snprintf KeyValuesSystem GetCVarIF)
