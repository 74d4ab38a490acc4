# 32-bit x86 Linux, the architecture of the dedicated server, with the multilib g++.
# The flag lives in the compiler itself so that presets which set CMAKE_CXX_FLAGS keep it.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_CXX_COMPILER g++ -m32 -march=i686)
set(CMAKE_C_COMPILER gcc -m32 -march=i686)

# The server's library names: quellor_i486.so, tier0_i486.so, vstdlib_i486.so.
set(QUELLOR_LIBRARY_SUFFIX "_i486")
# Debian's GoogleTest package holds 64-bit libraries only; build it from its sources.
set(QUELLOR_GTEST_FROM_SOURCE ON)
