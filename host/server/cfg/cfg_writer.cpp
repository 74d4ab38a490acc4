// The cfg generator behind --write-cfg.
#include "host/server/cfg/cfg_writer.h"

namespace host {

// Builds the config in a local string and assigns *cfg only after the last variable, so a default
// that cannot be quoted returns its reason and leaves *cfg untouched.
std::string FormatDefaultsCfg(const std::vector<const ConVar*>& variables, std::string* cfg) {
    std::string text =
        "// The plug-in's console variables at their defaults. Written by quellor-host "
        "--write-cfg;\n"
        "// change a value here and run the file with exec.\n";
    for (const ConVar* variable : variables) {
        const std::string name = variable->GetName();
        const std::string value = variable->GetDefault() ? variable->GetDefault() : "";
        if (value.find_first_of("\"\r\n") != std::string::npos) {
            return "the default of " + name + " holds a quote or a line break";
        }
        const std::string help = variable->GetHelpText() ? variable->GetHelpText() : "";
        text += "\n// ";
        // Each line break in the help reopens the comment, or the rest of the text would run as a
        // command.
        for (char c : help) text += c == '\n' ? std::string("\n// ") : std::string(1, c);
        text += "\n" + name + " \"" + value + "\"\n";
    }
    *cfg = text;
    return "";
}

}  // namespace host
