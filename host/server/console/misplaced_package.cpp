// Looking one level around a game folder for a package unpacked in the wrong place.
#include "host/server/console/misplaced_package.h"

#include <algorithm>
#include <filesystem>

#include "host/server/console/plugin_path.h"
#include "util/ascii_case.h"

namespace host {

namespace {

namespace fs = std::filesystem;

// The folder an unpacker makes for quellor-0.2.zip and the like.
bool IsPackageFolder(const fs::path& folder) {
    return LowerAscii(folder.filename().string()).rfind("quellor-", 0) == 0;
}

std::vector<fs::path> FoldersIn(const fs::path& folder) {
    std::vector<fs::path> folders;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (it->is_directory(error)) folders.push_back(it->path());
    }
    return folders;
}

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

}  // namespace

std::vector<std::string> FoldersWithLoaderFiles(const std::string& game_folder) {
    const fs::path game(game_folder);
    // The parent as the game folder was written, where that names one.
    fs::path parent = game.lexically_normal();
    if (!parent.has_filename()) parent = parent.parent_path();
    parent = parent.parent_path();
    if (parent.empty()) parent = ServerFolderOf(game_folder);
    std::vector<fs::path> around{parent};
    for (const fs::path& child : FoldersIn(game)) around.push_back(child);
    for (const fs::path& beside : FoldersIn(parent)) {
        if (IsPackageFolder(beside)) around.push_back(beside);
    }
    for (const fs::path& inside : FoldersIn(game / "addons")) {
        if (IsPackageFolder(inside)) around.push_back(inside);
    }
    std::vector<std::string> found;
    for (const fs::path& folder : around) {
        if (!LoaderFilesOf(folder.string()).empty()) found.push_back(folder.string());
    }
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::string MisplacedPackageAdvice(const std::string& folder, const std::string& game_folder) {
    const fs::path found(folder);
    const fs::path game(game_folder);
    std::error_code ignored;
    // --game was given the server's folder, and the game folder beneath it holds the package.
    if (found.parent_path() == game && fs::is_directory(game / "bin", ignored) &&
        found.filename() != "addons") {
        return "a loader file lies in " + Quoted(found / "addons") + ": " + Quoted(game) +
               " holds bin/, so it is the server's folder and " + Quoted(found) +
               " its game folder (run --game " + found.string() + ")";
    }
    return "a loader file lies one folder off, in " + Quoted(found / "addons") +
           ": the package was unpacked into " + Quoted(found) +
           "; its addons/, cfg/ and sound/ belong in the game folder " + Quoted(game) +
           " (move them there, so that the server finds " +
           Quoted(game / "addons" / "quellor.vdf") + ")";
}

}  // namespace host
