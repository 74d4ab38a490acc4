// Looking up the files of a cfg's sound paths in a sound/ folder.
#include "host/server/cfg/cfg_sounds.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "host/server/cfg/cfg_values.h"
#include "host/server/console/tokenizer.h"
#include "host/server/ground/terminal_text.h"
#include "host/server/sounds/sound_paths.h"
#include "host/server/sounds/wave_file.h"

namespace host {

namespace {

// Far beyond any announcer sound; a bigger file is not read.
constexpr std::uintmax_t kLargestSound = 64u << 20;

struct SoundValue {
    std::string path;
    int line = 0;  // 0: the default, which the cfg keeps
};

// What is wrong with the file at file_path, or "".
std::string FileProblem(const std::string& file_path, const std::string& sound_path) {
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

}  // namespace

std::vector<CfgFinding> CheckCfgSounds(std::istream& cfg, const std::vector<CfgVariable>& variables,
                                       const std::string& sound_dir) {
    // What each sound variable holds once the cfg has run, by its registered name.
    std::map<std::string, SoundValue> values;
    for (const CfgVariable& variable : variables) {
        if (variable.reading.kind == ValueKind::kSound) {
            values[variable.name] = {variable.default_value, 0};
        }
    }
    std::string text;
    for (int line = 1; std::getline(cfg, text); ++line) {
        if (!text.empty() && text.back() == '\r') text.pop_back();
        for (const ConsoleCommand& command : SplitLine(text)) {
            // Only a command the console runs sets anything.
            if (!command.error.empty() || command.words.size() != 2) continue;
            const CfgVariable* variable = FindVariable(variables, command.words[0]);
            if (variable && variable->reading.kind == ValueKind::kSound) {
                // The console hands the variable its value up to the first zero byte.
                values[variable->name] = {command.words[1].substr(0, command.words[1].find('\0')),
                                          line};
            }
        }
    }

    std::vector<CfgFinding> findings;
    for (const CfgVariable& variable : variables) {
        const auto value = values.find(variable.name);
        if (value == values.end() || value->second.path.empty()) continue;
        const SoundValue& sound = value->second;
        const std::string setting =
            sound.line == 0 ? variable.name + " keeps its default " + QuotedValue(sound.path)
                            : variable.name + " " + QuotedValue(sound.path);
        const std::string escape = SoundPathEscape(sound.path);
        if (!escape.empty()) {
            findings.push_back(
                {sound.line, setting + " leads out of the sound/ folder " + escape +
                                 " (a client plays no such sound, and no download list may "
                                 "name it; write a path inside sound/, such as "
                                 "\"misc/prepare.wav\")"});
            continue;
        }
        const bool separated = sound_dir.back() == '/' || sound_dir.back() == '\\';
        const std::string file = sound_dir + (separated ? "" : "/") + sound.path;
        const std::string problem = FileProblem(file, sound.path);
        if (problem.empty()) continue;
        findings.push_back({sound.line, setting + ", but " + ShownText(file) + " is " + problem +
                                            " (a client without a playable file hears nothing "
                                            "for it; put the sound there, or name one that is)"});
    }
    return findings;
}

}  // namespace host
