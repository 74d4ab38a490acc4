// Sound variables, the sound/ folder their paths are resolved against, and its files.
#include "host/server/sounds/sound_paths.h"

#include <cstdint>
#include <filesystem>

#include "host/server/ground/input_file.h"
#include "host/server/ground/variable_readings.h"
#include "host/server/sounds/wave_file.h"

namespace host {

// Turns the sound paths held in a plug-in's variables into answers about real files: which paths
// are set, whether one leaves the sound folder by its spelling, and what is wrong with the file
// behind it. SoundPathEscape looks at the text alone, while ReadSoundFile resolves links on disk
// and so catches what the spelling hides. Problems travel as plain strings, "" meaning none, and
// SoundFileProblem recognises them by their exact text, so a reworded message changes how it sorts
// them.
const char kLeadsOutByALink[] = "a symbolic link that leads out of the sound folder";

namespace {

// Far beyond any announcer sound; a bigger file is not read.
constexpr std::uint64_t kLargestSound = 64u << 20;

}  // namespace

std::string SoundFileProblem(const std::string& sound_dir, const std::string& sound_path,
                             bool* plays) {
    bool ignored = false;
    if (!plays) plays = &ignored;
    *plays = false;
    std::string bytes;
    // The order of the tests below matters: problems known by name are picked out first, and
    // whatever is left becomes "not readable".
    const std::string problem = ReadSoundFile(sound_dir, sound_path, kLargestSound, &bytes);
    if (problem == kNoSuchFile) return "missing";
    if (problem == kLeadsOutByALink) return problem + " (which is not followed)";
    if (problem == kNotARegularFile || problem == "a folder, not a file") return "not a file";
    // The 12 is the length of "larger than ", trailing space included; the rest of the message
    // varies.
    if (problem.compare(0, 12, "larger than ") == 0) {
        return "not a sound a client plays: it is " + problem;
    }
    if (!problem.empty()) return "not readable";
    const std::string reason = UnplayableReason(bytes, sound_path);
    if (!reason.empty()) return "not a sound a client plays: " + reason;
    const std::string misplayed = MisplayedReason(bytes);
    *plays = true;
    // Here *plays is already true, so a text returned with it means a file that plays, but badly.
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
    // With "c:x.wav" the colon is at 1 after a letter, so it counts as a drive; "1:x.wav" and
    // "ab:x.wav" fall to the broader answer below. Or-ing 0x20 folds capitals to small letters.
    const size_t colon = path.find(':');
    if (colon == 1 && ((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z')) {
        return "with a drive letter";
    }
    if (colon != std::string::npos) return "with a colon, which names a drive or a stream";
    size_t start = 0;
    // Compares whole components, so "a..b/c.wav" stays inside. For "misc/.." the second round
    // starts at 5 and finds ".."; the step past the end then stops the loop.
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
            // Calling back() needs a folder that is not empty, which the first is_directory test
            // has ensured.
            const bool separated = folder.back() == '/' || folder.back() == '\\';
            return "the sound folder " + quoted + " is a game folder (it holds sound/ and " +
                   beside +
                   "/), and sound paths are looked up under its sound/ folder: give "
                   "--sounds " +
                   folder + (separated ? "" : "/") + "sound";
        }
    }
    return "";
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
    // For a folder /s/sound, a file resolved to /s/other/a.wav gives "../other/a.wav" and is
    // refused. Both sides must be canonical, or a link in the folder's own path would look like a
    // way out.
    if (inside.empty() || *inside.begin() == "..") return kLeadsOutByALink;
    return ReadWholeInput(file.string(), most, bytes);
}

}  // namespace host
