// The server's rule for plug-in library names, and the loader files of a game folder.
#include "host/server/console/plugin_path.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "util/ascii_case.h"

namespace host {

const char kPluginEnding[] = QL_PLUGIN_ENDING;

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool IsAbsolute(const std::string& name) {
    // A drive letter counts on every platform: a Windows server's name is written so.
    return (!name.empty() && IsSeparator(name[0])) ||
           (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])));
}

}  // namespace

std::string ResolvePluginName(const std::string& name, const std::string& game_folder) {
    const size_t last_separator = name.find_last_of("/\\");
    const std::string file_name =
        last_separator == std::string::npos ? name : name.substr(last_separator + 1);
    const std::string ending = file_name.find('.') == std::string::npos ? kPluginEnding : "";
    if (IsAbsolute(name)) return name + ending;
    std::string base = game_folder.empty() ? "." : game_folder;
    if (!IsSeparator(base.back())) base += '/';
    return base + "../bin/" + name + ending;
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
