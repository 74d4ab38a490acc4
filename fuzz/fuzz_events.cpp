// Fuzz target: arbitrary event records at a loaded plug-in with arbitrary players.
#include "fuzz/fuzz_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    fuzz::ForgetEarlierInputs();
    fuzz::PlayMatch(input);
    return 0;
}
