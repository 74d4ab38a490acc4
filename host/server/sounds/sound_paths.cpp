// Sound variables, the sound/ folder their paths are resolved against, and its files.
#include "host/server/sounds/sound_paths.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/server/ground/variable_readings.h"
#include "host/server/sounds/wave_file.h"

namespace host {

namespace {

// Far beyond any announcer sound; a bigger file is not read.
constexpr std::uintmax_t kLargestSound = 64u << 20;

}  // namespace

std::string SoundFileProblem(const std::string& file_path, const std::string& sound_path,
                             bool* plays) {
    bool ignored = false;
    if (!plays) plays = &ignored;
    *plays = false;
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file_path, error);
    if (!std::filesystem::exists(status)) return "missing";
    if (!std::filesystem::is_regular_file(status)) return "not a file";
    const std::uintmax_t size = std::filesystem::file_size(file_path, error);
    if (error) return "not readable";
    if (size > kLargestSound) {
        return "not a sound a client plays: it is larger than 64 MiB";
    }
    std::ifstream file(file_path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    if (!file) return "not readable";
    const std::string reason = UnplayableReason(bytes.str(), sound_path);
    if (!reason.empty()) return "not a sound a client plays: " + reason;
    const std::string misplayed = MisplayedReason(bytes.str());
    *plays = true;
    return misplayed.empty() ? "" : "no announcement as a client plays it: " + misplayed;
}

std::vector<SoundSetting> CurrentSoundSettings(const standin::StandInEngine& engine) {
    std::vector<SoundSetting> settings;
    for (const CfgVariable& variable : RegisteredVariables(engine)) {
        if (variable.reading.kind != ValueKind::kSound) continue;
        const ConVar* registered = engine.FindVar(variable.name);
        const char* value = registered ? registered->GetString() : nullptr;
        settings.push_back({variable.name, value ? value : ""});
    }
    return settings;
}

std::string SoundPathEscape(const std::string& path) {
    if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return "as an absolute path";
    const size_t colon = path.find(':');
    if (colon == 1 && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z')) {
        return "with a drive letter";
    }
    if (colon != std::string::npos) return "with a colon, which names a drive or a stream";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return "with \"..\"";
        start = end + 1;
    }
    return "";
}

std::string SoundFolderProblem(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    const std::string quoted = "\"" + folder + "\"";
    if (!fs::is_directory(folder, ignored)) return "the sound folder " + quoted + " is no folder";
    if (!fs::is_directory(fs::path(folder) / "sound", ignored)) return "";
    for (const char* beside : {"cfg", "maps", "addons"}) {
        if (fs::is_directory(fs::path(folder) / beside, ignored)) {
            const bool separated = folder.back() == '/' || folder.back() == '\\';
            return "the sound folder " + quoted + " is a game folder (it holds sound/ and " +
                   beside + "/), and sound paths are looked up under its sound/ folder: give "
                   "--sounds " + folder + (separated ? "" : "/") + "sound";
        }
    }
    return "";
}

}  // namespace host
