// Notes of a cfg check: settings that work as the plug-in reads them, but likely not as the
// operator means them. A note is no finding: it fails no check.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "host/server/cfg/cfg_check.h"
#include "host/server/cfg/cfg_final_values.h"

namespace host {

// The notes about what a cfg leaves the HUD variables holding (values by registered name):
// a time under the 10 seconds a client keeps a message at least, and a colour whose line is
// hard to read at its alpha over a dark scene (below 3:1, as the evening's page flags it).
// Each is placed at the line that last set one of its variables; a cfg that sets none of them
// gets none (what it keeps is another cfg's to say, or the defaults').
std::vector<CfgFinding> HudNotes(const std::map<std::string, FinalValue>& values);

}  // namespace host
