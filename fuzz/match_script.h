// A fuzz input read as a script of what a server does to the plug-in: level changes with
// any client count, players with arbitrary user ids and names, game event records of every
// shape, variable changes, and the lifecycle (unload, reload, a Load that fails for a
// withheld interface, pause, events between levels). The stand-in engine plays it with the
// built plug-in while the reference model predicts every engine call the plug-in makes;
// after each step the two must agree exactly.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

namespace fuzz {

enum class Variables {
    kDefaults,  // the operator changes a switch or colour now and then
    kHostile,   // every variable starts with an arbitrary value, and changes take any value
};

// Plays one input from a fresh start: a new stand-in engine, and the plug-in library as at
// load at every load (fuzz/plugin_image.h), so that nothing of an earlier input carries over
// and every finding replays alone. Fails (aborts) at the first difference from the
// reference, and at any engine fault. OpenPluginImage must have been called.
void PlayScript(FuzzedDataProvider& input, Variables variables);

}  // namespace fuzz
