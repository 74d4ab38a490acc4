// Looking up the files of a cfg's sound paths in a sound/ folder.
#include "host/server/cfg/cfg_sounds.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/server/cfg/cfg_final_values.h"
#include "host/server/cfg/cfg_values.h"
#include "host/server/sounds/sound_paths.h"
#include "host/server/sounds/wave_file.h"
#include "host/server/terminal_text.h"

namespace host {

namespace {

// Far beyond any announcer sound; a bigger file is not read.
constexpr std::uintmax_t kLargestSound = 64u << 20;

}  // namespace

std::string SoundFileProblem(const std::string& file_path, const std::string& sound_path) {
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
    return reason.empty() ? "" : "not a sound a client plays: " + reason;
}

std::vector<CfgFinding> CheckCfgSounds(std::istream& cfg, const std::vector<CfgVariable>& variables,
                                       const std::string& sound_dir) {
    const std::map<std::string, FinalValue> values = FinalValues(cfg, variables);
    std::vector<CfgFinding> findings;
    for (const CfgVariable& variable : variables) {
        if (variable.reading.kind != ValueKind::kSound) continue;
        const FinalValue& sound = values.at(variable.name);
        if (sound.value.empty()) continue;
        const std::string setting =
            sound.line == 0 ? variable.name + " keeps its default " + QuotedValue(sound.value)
                            : variable.name + " " + QuotedValue(sound.value);
        const std::string escape = SoundPathEscape(sound.value);
        if (!escape.empty()) {
            findings.push_back(
                {sound.line, setting + " leads out of the sound/ folder " + escape +
                                 " (a client plays no such sound, and no download list may "
                                 "name it; write a path inside sound/, such as "
                                 "\"misc/prepare.wav\")"});
            continue;
        }
        const bool separated = sound_dir.back() == '/' || sound_dir.back() == '\\';
        const std::string file = sound_dir + (separated ? "" : "/") + sound.value;
        const std::string problem = SoundFileProblem(file, sound.value);
        if (problem.empty()) continue;
        findings.push_back({sound.line, setting + ", but " + ShownText(file) + " is " + problem +
                                            " (a client without a playable file hears nothing "
                                            "for it; put the sound there, or name one that is)"});
    }
    return findings;
}

}  // namespace host
