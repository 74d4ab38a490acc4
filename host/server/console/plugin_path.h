// How the server names its plug-in libraries, by the rule of the engine SDK's module loader:
// a relative name is tried first under the server's own bin/ folder and then as it is given,
// from the server's folder (the one that holds bin/ and the game folder); the platform's
// ending is added to a try whose whole path holds the library extension nowhere, and every
// slash and backslash becomes the platform's separator.
#pragma once

#include <string>
#include <vector>

namespace host {

// The ending the loader adds to a name: "_i486.so" on 32-bit Linux, ".dll" on Windows. A
// native 64-bit build adds ".so", the ending its own libraries carry (quellor.so): a 64-bit
// program cannot load the 32-bit quellor_i486.so anyway.
extern const char kPluginEnding[];
// What the loader looks for, in any letter case, before it adds the ending: ".so" or ".dll".
extern const char kPluginExtension[];

// The server's folder of the game folder: the folder that holds it, beside bin/.
std::string ServerFolderOf(const std::string& game_folder);

// The files the server tries for name, in order: a relative name under server_folder's bin/,
// then as given from server_folder; an absolute name only as given.
std::vector<std::string> LoaderTries(const std::string& name, const std::string& server_folder);

// When the try path gets no ending although its file name has none, because the extension
// stands earlier in the path (a folder named cs.source): that earlier part of the path, for
// a warning; otherwise "".
std::string EndingDefeatedBy(const std::string& try_path);

// Whether the library for name would be looked for outside the game folder: a name of the
// game folder's addons/ written as from the game folder ("addons/quellor"), which the server
// looks for in bin/addons/ and then in its own addons/.
bool NamedFromTheGameFolder(const std::string& name);

// The loader files of game_folder: every game_folder/addons/*.vdf (ending in any letter
// case), in the order of their names; none when addons/ is missing.
std::vector<std::string> LoaderFilesOf(const std::string& game_folder);

}  // namespace host
