// How the server names its plug-in libraries: the name that a loader file or plugin_load
// gives is taken from the server's bin/ folder, beside the game folder, and a name without
// an ending gets the platform's one, as the server's loader does.
#pragma once

#include <string>
#include <vector>

namespace host {

// The ending the loader adds to a name that has none: "_i486.so" on 32-bit Linux, ".dll" on
// Windows. A native 64-bit build adds ".so", the ending its own libraries carry (quellor.so):
// a 64-bit program cannot load the 32-bit quellor_i486.so anyway.
extern const char kPluginEnding[];

// The library the server opens for name in the server whose game folder is game_folder: a
// relative name is taken from game_folder/../bin/ (so a library in the game folder's addons/
// is named ../<game folder>/addons/NAME), an absolute one as it stands; kPluginEnding is
// added when the file name has no ending. The path is not normalised: as on the server,
// bin/ must exist for a name that climbs out of it.
std::string ResolvePluginName(const std::string& name, const std::string& game_folder);

// Whether the library for name would be looked for outside the game folder: a name of the
// game folder's addons/ written as from the game folder ("addons/quellor"), which the server
// looks for in bin/addons/.
bool NamedFromTheGameFolder(const std::string& name);

// The loader files of game_folder: every game_folder/addons/*.vdf (ending in any letter
// case), in the order of their names; none when addons/ is missing.
std::vector<std::string> LoaderFilesOf(const std::string& game_folder);

}  // namespace host
