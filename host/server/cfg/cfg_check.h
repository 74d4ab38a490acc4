// quellor-host --check: a cfg read as exec runs it, checked against the loaded plug-in's own
// variables without playing anything.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "host/server/ground/output_buffer.h"
#include "host/server/ground/variable_readings.h"
#include "host/server/transcript/transcript.h"
#include "host/standin/standin_engine.h"

namespace host {

struct CfgFinding {
    int line;
    std::string text;   // what is wrong (what would happen; what to write instead)
    bool note = false;  // a setting that works, but likely not as meant: no failure
};

// The findings of one cfg, read line by line and split into commands as the console does, in
// the order of its lines and commands. *settings, when given, counts the commands that name
// one of the variables.
std::vector<CfgFinding> CheckCfg(std::istream& cfg, const std::vector<CfgVariable>& variables,
                                 int* settings = nullptr);

// Checks each file against the variables the loaded plug-in registered and writes every
// finding to out as "FILE:LINE: text", files in the order given, then a line that sums the
// check up (files, settings, findings), and flushes it. A file that cannot be read is reported
// through transcript. With a sound_dir (a sound/ folder), the findings of CheckCfgSounds come
// in line order too, those of defaults the cfg keeps last as "FILE: text"; notes come among
// them as "FILE:LINE: note: text", and count in no exit status. Returns the exit
// status: 0 without findings, 1 with any, 2 when a file cannot be read, sound_dir is no folder
// or the plug-in registered no variable; whether out could be written is the caller's to ask.
int CheckCfgFiles(const standin::StandInEngine& engine, const std::vector<std::string>& files,
                  const std::string& sound_dir, OutputBuffer& out, Transcript& transcript);

}  // namespace host
