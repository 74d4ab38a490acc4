// Sound variables and the sound/ folder their paths are resolved against.
#include "host/server/sounds/sound_paths.h"

#include <filesystem>

#include "host/server/ground/input_file.h"
#include "host/server/ground/terminal_text.h"
#include "host/server/ground/variable_readings.h"

namespace host {

const char kLeadsOutByALink[] = "a symbolic link that leads out of the sound folder";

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

std::string SoundFolderProblem(const std::string& sound_dir) {
    std::error_code error;
    if (std::filesystem::is_directory(sound_dir, error)) return "";
    return "the sound folder " + QuotedValue(sound_dir) + " is no folder";
}

std::string ReadSoundFile(const std::string& sound_dir, const std::string& path, std::uint64_t most,
                          std::string* bytes) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path folder = fs::canonical(sound_dir, error);
    if (error) return kNoSuchFile;
    const fs::path file = fs::canonical(folder / fs::path(path), error);
    if (error) {
        return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory
                   ? kNoSuchFile
                   : "cannot be looked at (" + error.message() + ")";
    }
    // Every step of the file's real path below the folder's: no link led elsewhere.
    const fs::path inside = file.lexically_relative(folder);
    if (inside.empty() || *inside.begin() == "..") return kLeadsOutByALink;
    return ReadWholeInput(file.string(), most, bytes);
}

}  // namespace host
