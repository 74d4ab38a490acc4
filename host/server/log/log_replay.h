// Replays an evening of a dedicated server's logs: each log line becomes the console commands
// that do what it tells of (log_commands.h), run through the console as a script's commands
// run, or written out as a script that plays the same match.
#pragma once

#include <string>
#include <vector>

#include "host/server/console/console.h"
#include "host/server/ground/output_buffer.h"
#include "host/server/transcript/transcript.h"
#include "host/standin/standin_engine.h"

namespace host {

// Checks the logs of the command line before anything runs ("-" always passes): reports each
// that cannot be read and returns false if any.
bool CheckLogFiles(const std::vector<std::string>& paths, Transcript& transcript);

// Plays the logs ("-" for standard input) in order as one evening, every level with
// max_clients client slots. The engine's observer hears everything as before, and the
// evening's tally beside it for as long as the replay lasts. The transcript shows each log line
// that runs commands before what they cause, and a summary at the end. False when a log could not
// be read or held not one line of the log format (each said so).
bool ReplayLogs(const std::vector<std::string>& paths, int max_clients,
                standin::StandInEngine& engine, Console& console, Transcript& transcript);

// Writes the commands of the logs to out, one line for each log line that runs any (";"
// between commands), as a script that plays the same match. Warnings and errors go to
// transcript; false as for ReplayLogs.
bool WriteLogScript(const std::vector<std::string>& paths, int max_clients, OutputBuffer& out,
                    Transcript& transcript);

}  // namespace host
