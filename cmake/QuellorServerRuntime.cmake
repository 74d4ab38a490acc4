# The newest symbol versions the 32-bit Linux plug-in may ask of the server's C runtime: what
# the operator's README promises. It asks nothing of libstdc++ or libgcc_s (it carries its own
# C++ runtime, plugin/private_cxx_runtime.cpp), so a version of theirs fails too.
set(QUELLOR_LINUX_RUNTIME_LIMITS "GLIBC=2.7")
