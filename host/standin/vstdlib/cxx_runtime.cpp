// The stand-in vstdlib's copy of the C++ runtime: operator new and delete, which the server's
// vstdlib exports (host/standin/cxx_runtime_stubs.h), with the overloads of new that also take
// the line and file of the allocation.
#define QL_RUNTIME_LIBRARY "vstdlib"
#include "host/standin/cxx_runtime_stubs.h"

QL_RUNTIME_FUNCTION(QL_RUNTIME_NAME(_Znw, QL_RUNTIME_SIZE_T, ))
QL_RUNTIME_FUNCTION(QL_RUNTIME_NAME(_Zna, QL_RUNTIME_SIZE_T, ))
QL_RUNTIME_FUNCTION(QL_RUNTIME_NAME(_Znw, QL_RUNTIME_SIZE_T, iPKci))
QL_RUNTIME_FUNCTION(QL_RUNTIME_NAME(_Zna, QL_RUNTIME_SIZE_T, iPKci))
QL_RUNTIME_FUNCTION(_ZdlPv)
QL_RUNTIME_FUNCTION(_ZdaPv)
