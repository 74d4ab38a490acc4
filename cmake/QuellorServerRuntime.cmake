# The newest symbol versions the 32-bit Linux plug-in may ask of the server's C and C++
# runtimes (glibc, libstdc++, libgcc_s): what the operator's README promises.
set(QUELLOR_LINUX_RUNTIME_LIMITS "GLIBC=2.7,GLIBCXX=3.4.21,CXXABI=1.3.9,GCC=4.2.0")
