// How a run ends when the plug-in cannot go on: it called tier0's Error, or it crashed (a
// fault signal on Linux, an exception the system raised on Windows). Either way the message
// names the callback and the script or log line where it happened, and every output written
// so far is flushed first.
#pragma once

#include <functional>
#include <string>

#include "host/standin/standin_engine.h"

namespace host {

// report writes the message into the transcript and flushes everything; it runs once.
void InstallLastWords(standin::StandInEngine& engine,
                      std::function<void(const std::string& message)> report);

}  // namespace host
