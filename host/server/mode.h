// What a run of quellor-host does, chosen once from its command line, and the options each
// mode allows.
#pragma once

#include <string>
#include <vector>

namespace host {

enum class Mode {
    kPlay,       // play the scripts and logs (the default)
    kWriteCfg,   // --write-cfg: write the defaults' cfg and end
    kCheck,      // --check: check cfgs without playing
    kWriteRes,   // --write-res: run the scripts, then write a download list
    kLogScript,  // --log-script: write the logs' commands as a script
};

struct ModeChoice {
    Mode mode = Mode::kPlay;
    std::string chosen_by;  // the option that chose the mode; "" for kPlay
    std::string refused;    // the first option given that the mode does not allow; "" if none
};

// The mode of a command line from the names of the options it gives, as the command line
// spells them ("--json"; "SCRIPT" for scripts): the first mode option given chooses, and
// every other option given must be one the mode allows, another mode's option never is.
ModeChoice ChooseMode(const std::vector<std::string>& given);

// Every option the modes know of, in the order of --help.
const std::vector<std::string>& ModeOptionNames();

}  // namespace host
