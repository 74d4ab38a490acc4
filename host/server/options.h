// The command line of quellor-host.
#pragma once

#include <string>
#include <vector>

#include "host/server/ground/terminal_text.h"
#include "host/server/mode.h"

namespace host {

// The seed of vstdlib's random numbers when --seed is not given, so that two runs of the
// same script show the same announcements.
constexpr int kDefaultSeed = 1977;
// The client count of each level a replayed log starts when --max-clients does not tell.
constexpr int kDefaultLogMaxClients = 64;

struct HostOptions {
    Mode mode = Mode::kPlay;
    std::string plugin_path;  // "" for the plug-in built beside the program
    bool no_plugin = false;
    std::string game_folder;  // "" when not run as a server's game folder
    int seed = kDefaultSeed;
    std::vector<std::string> withheld;
    bool strict = false;  // the house rules besides a real engine's
    bool json = false;
    ColorMode color = ColorMode::kAuto;
    std::string write_cfg;           // "" when not asked for
    std::vector<std::string> check;  // the cfgs to check; empty when not asked for
    std::string html;                // the evening's page; "" when not asked for
    std::string sounds_dir;          // a sound/ folder for --check or --html; "" when not
    std::string write_res;           // the download list to write; "" when not asked for
    std::vector<std::string> scripts;
    // --log: server logs to replay after the scripts; empty when not asked for.
    std::vector<std::string> logs;
    int max_clients = kDefaultLogMaxClients;
    bool log_script = false;  // write the logs' commands as a script instead of playing them
};

// Reads the command line into *options. Returns -1 to go on, or the exit status to end
// with at once: 0 after --help, 2 for bad options (the reason printed on stderr).
int ParseOptions(int argc, char** argv, HostOptions* options);

}  // namespace host
