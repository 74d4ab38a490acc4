// vstdlib stand-in: RandomInt gives what the engine program scripts, so a run is exact.
#include "internal.h"
#include "support_libraries.h"

VSTDLIB_API int RandomInt(int low, int high) {
    if (vstdlib_control.random_int) return vstdlib_control.random_int(low, high);
    vstdlib_fault("RandomInt(%d, %d) with no engine program to answer it", low, high);
    return low;
}
