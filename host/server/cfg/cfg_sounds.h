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
// are a path that leads out of sound/, and a file that sound_dir lacks or that a client
// cannot play (not RIFF WAVE PCM or MPEG audio as its ending says, or empty). An empty
// path, which names no file, is passed over.
std::vector<CfgFinding> CheckCfgSounds(std::istream& cfg, const std::vector<CfgVariable>& variables,
                                       const std::string& sound_dir);

}  // namespace host
