// What the fuzz targets share: one stand-in engine with the plug-in loaded for the whole
// process, matches built from the fuzz input, and the rules that hold after any input.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "host/standin/standin_engine.h"
#include "plugin/quellor_plugin.h"

namespace fuzz {

// The engine with the plug-in built beside the fuzz program loaded, on first use; aborts
// when the plug-in cannot be loaded.
standin::StandInEngine& Engine();
// The loaded plug-in object, to call its own operations through its table of virtuals.
CQuellorPlugin& Plugin();

// A finding: prints why and aborts, so libFuzzer keeps the input that led here.
[[noreturn]] void Fail(const std::string& why);

// text between brackets, bytes outside printable ASCII as \xNN, long texts cut: for messages.
std::string Shown(const std::string& text);

// Brings the loaded plug-in as near to its state at load as the engine can, so that an
// input does the same whatever ran before it: every variable at its default, the streak
// counters of ids 1..255 cleared by a level start, a pending first blood used up.
void ForgetEarlierInputs();

// A level with an arbitrary client count, players with arbitrary user ids and names of
// arbitrary bytes, then arbitrary event records, all taken from input. After each event
// checks what clients received. Takes the players away again at the end.
void PlayMatch(FuzzedDataProvider& input);

// Fails unless every client command since the last check is `play "` + the current value
// of a sound variable + `"`, and every HUD message is a "menu" record whose title begins
// with "[QL] " and fits the 128-byte title buffer; each sent to a connected client slot
// by the plug-in, and no message before its sound. Clears the engine's log.
void CheckWhatClientsReceived();

// An arbitrary text of up to max_length bytes that is often made of the given fragments,
// so that terms, their pieces and the printf and shell characters show up often.
std::string ConsumeHostileText(FuzzedDataProvider& input, size_t max_length);

}  // namespace fuzz
