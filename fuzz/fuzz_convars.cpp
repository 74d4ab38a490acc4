// Fuzz target: arbitrary values for the console variables, at the start and mid-match, then
// the same matches as fuzz_events, compared with the reference model.
#include "fuzz/match_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    fuzz::PlayScript(input, fuzz::Variables::kHostile);
    return 0;
}
