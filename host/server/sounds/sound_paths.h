// The plug-in's sound paths as files: which variables hold them, and whether a path stays
// inside the sound/ folder that clients and download lists resolve it against.
#pragma once

#include <cstdint>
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

// What is wrong with the file of sound_path in the folder sound_dir as a client plays it:
// "missing", "not a file", "not a sound a client plays: ..." and the like, or, when *plays is
// set (a client plays it all the same), how it plays wrong; "" when nothing. plays may be null.
// A file that a symbolic link leads to out of sound_dir is not read (kLeadsOutByALink).
std::string SoundFileProblem(const std::string& sound_dir, const std::string& sound_path,
                             bool* plays = nullptr);

// Why folder cannot be the sound/ folder that --sounds names, or "": it is no folder, or it is
// a game folder (it holds sound/ beside cfg/, maps/ or addons/), whose sound/ was meant.
std::string SoundFolderProblem(const std::string& folder);

// What stops the file of path in the folder sound_dir from being read: kNoSuchFile, "a
// folder, not a file", kNotARegularFile, kLeadsOutByALink, "larger than N MiB" (N of most),
// another reason it cannot be read; or "" with its bytes in *bytes. path must stay inside
// (SoundPathEscape), and so must the file it names once every symbolic link is followed.
std::string ReadSoundFile(const std::string& sound_dir, const std::string& path, std::uint64_t most,
                          std::string* bytes);
extern const char kLeadsOutByALink[];

}  // namespace host
