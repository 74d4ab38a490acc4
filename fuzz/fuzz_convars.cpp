// Fuzz target: arbitrary values for the console variables, at the start and mid-match, then
// the same matches as fuzz_events, compared with the reference model.
#include "fuzz/match_script.h"
#include "fuzz/plugin_image.h"

// Before the first input, so that libFuzzer knows the plug-in's coverage counters from the start.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::OpenPluginImage();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    fuzz::PlayScript(input, fuzz::Variables::kHostile);
    return 0;
}
