// The server's rule for plug-in library names, and the loader files of a game folder.
#include "host/server/console/plugin_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "util/ascii_case.h"

namespace host {

const char kPluginEnding[] = QL_PLUGIN_ENDING;
const char kPluginExtension[] = QL_PLUGIN_EXTENSION;

namespace {

#if defined(_WIN32)
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool IsAbsolute(const std::string& name) {
    // A drive letter counts on every platform: a Windows server's name is written so.
    return (!name.empty() && IsSeparator(name[0])) || (name.size() >= 2 && name[1] == ':');
}

// The loader's own last steps: the ending, unless the extension is anywhere in the path; then
// one separator for all.
std::string AsTheLoaderOpensIt(std::string path) {
    if (LowerAscii(path).find(kPluginExtension) == std::string::npos) path += kPluginEnding;
    std::replace_if(path.begin(), path.end(), IsSeparator, kSeparator);
    return path;
}

}  // namespace

std::string ServerFolderOf(const std::string& game_folder) {
    std::error_code ignored;
    std::filesystem::path game = std::filesystem::absolute(game_folder, ignored).lexically_normal();
    if (!game.has_filename()) game = game.parent_path();
    return game.parent_path().string();
}

std::vector<std::string> LoaderTries(const std::string& name, const std::string& server_folder) {
    if (IsAbsolute(name)) return {AsTheLoaderOpensIt(name)};
    std::string base = server_folder;
    if (base.empty() || !IsSeparator(base.back())) base += kSeparator;
    // The second try is the name as given, which the loader judges on its own; the stand-in
    // runs elsewhere, so it opens it from the server's folder.
    return {AsTheLoaderOpensIt(base + "bin/" + name), base + AsTheLoaderOpensIt(name)};
}

std::string EndingDefeatedBy(const std::string& try_path) {
    const size_t separator = try_path.find_last_of("/\\");
    const std::string folders = separator == std::string::npos ? "" : try_path.substr(0, separator);
    const std::string file_name =
        try_path.substr(separator == std::string::npos ? 0 : separator + 1);
    const bool ended = LowerAscii(file_name).find(kPluginExtension) != std::string::npos;
    if (ended || LowerAscii(folders).find(kPluginExtension) == std::string::npos) return "";
    return folders;
}

bool NamedFromTheGameFolder(const std::string& name) {
    return !IsAbsolute(name) && name.rfind("..", 0) != 0;
}

std::vector<std::string> LoaderFilesOf(const std::string& game_folder) {
    std::vector<std::string> files;
    std::error_code error;
    const std::filesystem::path addons = std::filesystem::path(game_folder) / "addons";
    for (std::filesystem::directory_iterator it(addons, error), end; !error && it != end;
         it.increment(error)) {
        const std::filesystem::path& path = it->path();
        if (LowerAscii(path.extension().string()) == ".vdf") files.push_back(path.string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace host
