// quellor-host --check --sounds DIR: the sound files a cfg leaves the clients to play, looked
// up in a sound/ folder.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "host/server/cfg/cfg_check.h"
#include "host/server/ground/variable_readings.h"

namespace host {

// The findings about the sound file each sound variable of variables names once cfg has run:
// the value the cfg last sets (with that line) or the default it keeps (line 0). Reported
// are a path that leads out of sound/, a file that sound_dir lacks or that a client cannot
// play (not MPEG audio or a RIFF WAVE the engine plays, as its ending says, or empty), and a
// RIFF WAVE that plays wrong for an announcement (it loops, or lasts too long). An empty
// path, which names no file, is passed over.
std::vector<CfgFinding> CheckCfgSounds(std::istream& cfg, const std::vector<CfgVariable>& variables,
                                       const std::string& sound_dir);

}  // namespace host
