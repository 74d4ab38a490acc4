// A package unpacked one folder off: where its loader files lie when the game folder's
// addons/ holds none.
#pragma once

#include <string>
#include <vector>

namespace host {

// The folders one level around game_folder whose addons/ holds a loader file (*.vdf), in the
// order of their names: its parent (the server's folder, where a zip unpacked into srcds/
// lands), its own folders (addons/ inside addons/, a folder an unpacker added, or the real
// game folder when game_folder is the server's), and the quellor-* folders an unpacker makes
// beside it or in its addons/.
std::vector<std::string> FoldersWithLoaderFiles(const std::string& game_folder);

// What to do about the loader files in folder, when game_folder's addons/ has none.
std::string MisplacedPackageAdvice(const std::string& folder, const std::string& game_folder);

}  // namespace host
