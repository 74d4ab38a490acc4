// Fuzz target: matches of arbitrary events, players and lifecycle steps, every engine call
// of the plug-in compared with the reference model's.
#include "fuzz/match_script.h"
#include "fuzz/plugin_image.h"

// Before the first input, so that libFuzzer knows the plug-in's coverage counters from the start.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::OpenPluginImage();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    fuzz::PlayScript(input, fuzz::Variables::kDefaults);
    return 0;
}
