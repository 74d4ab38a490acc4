// What the fuzz targets share: the way a finding is reported, hostile texts, and for the
// targets that call the plug-in's operations directly, one engine with the plug-in loaded.
#pragma once

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "host/standin/standin_engine.h"
#include "plugin/quellor_plugin.h"

namespace fuzz {

// The engine with the plug-in built beside the fuzz program loaded, on first use, for the
// whole process; aborts when the plug-in cannot be loaded or makes an engine fault.
standin::StandInEngine& Engine();
// The loaded plug-in object, to call its own operations through its table of virtuals.
CQuellorPlugin& Plugin();

// A finding: prints why and aborts, so libFuzzer keeps the input that led here.
[[noreturn]] void Fail(const std::string& why);

// text between brackets, bytes outside printable ASCII as \xNN, long texts cut: for messages.
std::string Shown(const std::string& text);

// An arbitrary text of up to max_length bytes that is often made of the given fragments,
// so that terms, their pieces and the printf and shell characters show up often.
std::string ConsumeHostileText(FuzzedDataProvider& input, size_t max_length);

}  // namespace fuzz
