// The table of quellor-host's modes: which option chooses each and what else it allows.
#include "host/server/mode.h"

#include <algorithm>

namespace host {

namespace {

struct ModeRow {
    Mode mode;
    const char* chosen_by;  // nullptr for the default
    std::vector<std::string> allows;
};

// Every mode takes the options that choose the plug-in and set up the engine and --color
// (errors go to a terminal in every mode). A mode that plays nothing takes nothing that only
// a played evening uses: a cfg or a check with a SCRIPT or --json would ignore it.
const std::vector<ModeRow>& Modes() {
    static const std::vector<ModeRow> rows = {
        {Mode::kWriteCfg, "--write-cfg", {"--plugin", "--game", "--seed", "--without", "--color"}},
        {Mode::kCheck,
         "--check",
         {"--plugin", "--game", "--seed", "--without", "--color", "--sounds"}},
        {Mode::kWriteRes,
         "--write-res",
         {"--plugin", "--game", "--seed", "--without", "--color", "--sounds", "SCRIPT"}},
        {Mode::kLogScript,
         "--log-script",
         {"--plugin", "--no-plugin", "--game", "--seed", "--without", "--color", "--log",
          "--max-clients"}},
        {Mode::kPlay,
         nullptr,
         {"--plugin", "--no-plugin", "--game", "--seed", "--without", "--json", "--color", "--html",
          "--sounds", "SCRIPT", "--log", "--max-clients"}},
    };
    return rows;
}

}  // namespace

const std::vector<std::string>& ModeOptionNames() {
    static const std::vector<std::string> names = {
        "--plugin", "--no-plugin", "--game",        "--seed",      "--without", "--json",
        "--color",  "--write-cfg", "--check",       "--html",      "--sounds",  "--write-res",
        "SCRIPT",   "--log",       "--max-clients", "--log-script"};
    return names;
}

ModeChoice ChooseMode(const std::vector<std::string>& given) {
    const auto is_given = [&given](const std::string& name) {
        return std::find(given.begin(), given.end(), name) != given.end();
    };
    const ModeRow* chosen = &Modes().back();
    for (const ModeRow& row : Modes()) {
        if (row.chosen_by && is_given(row.chosen_by)) {
            chosen = &row;
            break;
        }
    }
    ModeChoice choice{chosen->mode, chosen->chosen_by ? chosen->chosen_by : "", ""};
    for (const std::string& name : given) {
        if (name == choice.chosen_by) continue;
        if (std::find(chosen->allows.begin(), chosen->allows.end(), name) == chosen->allows.end()) {
            choice.refused = name;
            break;
        }
    }
    return choice;
}

}  // namespace host
