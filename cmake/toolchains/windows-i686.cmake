# 32-bit Windows with MinGW-w64. Everything compiles with the posix thread model, which
# GoogleTest needs; the plug-in links with the win32 one (QUELLOR_PLUGIN_LINKER), whose
# libstdc++ and libgcc call Windows itself: the posix model's winpthread asks kernel32 for
# functions that came with Vista, and the DLL would not load on the Windows of a server of
# this generation. -static links libgcc and libstdc++ in, so no MinGW runtime DLL has to
# travel with the plug-in. The tests run under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86)

set(CMAKE_C_COMPILER i686-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER i686-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER i686-w64-mingw32-windres)
set(QUELLOR_PLUGIN_LINKER i686-w64-mingw32-g++-win32)

set(CMAKE_FIND_ROOT_PATH /usr/i686-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# quellor-host's header-only packages come from the build machine, headers only.
set(CLI11_DIR ${CMAKE_CURRENT_LIST_DIR}/../cross-packages/CLI11)
set(nlohmann_json_DIR ${CMAKE_CURRENT_LIST_DIR}/../cross-packages/nlohmann_json)

# The C99 printf and scanf family of the MinGW runtime, not msvcrt's: the same formatting
# and number parsing as on Linux.
set(CMAKE_C_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")
set(CMAKE_CXX_FLAGS_INIT "-D__USE_MINGW_ANSI_STDIO=1")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# The tests run under Wine, in a prefix of the build folder unless WINEPREFIX names one.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../wine-run.sh ${CMAKE_BINARY_DIR}/wine)

set(QUELLOR_GTEST_FROM_SOURCE ON)
