// Writes a config file, in the server's cfg format, that sets console variables to their
// defaults: for each variable its help text as a "//" comment, then name "default".
#pragma once

#include <string>
#include <vector>

#include "engine/sdk/convar.h"

namespace host {

// The config for variables, in the order given, into *cfg. Returns why not when a default
// cannot be written in the cfg format (it holds a double quote or a line break, which a cfg
// value cannot carry), "" when it can.
std::string FormatDefaultsCfg(const std::vector<const ConVar*>& variables, std::string* cfg);

}  // namespace host
