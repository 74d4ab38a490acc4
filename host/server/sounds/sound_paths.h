// The plug-in's sound paths as files: which variables hold them, and whether a path stays
// inside the sound/ folder that clients and download lists resolve it against.
#pragma once

#include <string>
#include <vector>

#include "host/standin/standin_engine.h"

namespace host {

struct SoundSetting {
    std::string variable;  // the registered name
    std::string path;      // the value it holds, relative to sound/
};

// The sound variables of the loaded plug-in (those read as sound paths) with the values they
// hold now, in the order the plug-in made them.
std::vector<SoundSetting> CurrentSoundSettings(const standin::StandInEngine& engine);

// How path would reach out of the sound/ folder, such as "with \"..\"" or "as an absolute
// path", or "" when it stays inside. Slashes and backslashes both count as separators, as
// they do for a Windows client.
std::string SoundPathEscape(const std::string& path);

// What is wrong with the file at file_path, named by sound_path, as a client plays it:
// "missing", "not a file", "not a sound a client plays: ..." and the like, or, when *plays is
// set (a client plays it all the same), how it plays wrong; "" when nothing. plays may be null.
std::string SoundFileProblem(const std::string& file_path, const std::string& sound_path,
                             bool* plays = nullptr);

// Why folder cannot be the sound/ folder that --sounds names, or "": it is no folder, or it is
// a game folder (it holds sound/ beside cfg/, maps/ or addons/), whose sound/ was meant.
std::string SoundFolderProblem(const std::string& folder);

}  // namespace host
