// Writing a download list from the plug-in's sound variables, replacing the file whole so
// that a failed write never leaves half a list behind.
#include "host/server/sounds/write_res.h"

#include <cstdint>

#include "host/server/ground/input_file.h"
#include "host/server/ground/terminal_text.h"
#include "host/server/ground/whole_file.h"
#include "host/server/sounds/res_file.h"
#include "host/server/sounds/sound_paths.h"

namespace host {

namespace {

// Far more than any map's list of files holds; a bigger file is no download list.
constexpr std::uint64_t kMostResListBytes = 4u << 20;

// The files of the sound settings, as a download list names them; false when any of them
// cannot go into one (each reported).
bool ListedFiles(const std::vector<SoundSetting>& settings, Transcript& transcript,
                 std::vector<std::string>* files) {
    bool refused = false;
    for (const SoundSetting& setting : settings) {
        if (setting.path.empty()) continue;
        const std::string escape = SoundPathEscape(setting.path);
        const bool unwritable = setting.path.find_first_of("\"\r\n") != std::string::npos;
        if (escape.empty() && !unwritable) {
            files->push_back("sound/" + setting.path);
            continue;
        }
        transcript.Error(kCommandLine,
                         setting.variable + " " + QuotedValue(setting.path) +
                             (unwritable ? " holds a double quote or a line break, which a "
                                           "download list cannot hold"
                                         : " leads out of the sound/ folder " + escape) +
                             ": it cannot go into a download list (set it to a path inside "
                             "sound/, such as \"misc/prepare.wav\")");
        refused = true;
    }
    return !refused;
}

// The text of the list at path into *text ("" for "-" or a list not made yet); false when
// it cannot be read (reported).
bool ReadList(const std::string& path, Transcript& transcript, std::string* text) {
    if (path == "-") return true;
    const std::string problem = ReadWholeInput(path, kMostResListBytes, text);
    if (problem.empty() || problem == kNoSuchFile) return true;
    transcript.Error(kCommandLine,
                     "cannot read the download list " + QuotedValue(path) + ": " + problem);
    return false;
}

// Reports each listed sound that sound_dir lacks or a client cannot play; false if any.
bool ListedSoundsPresent(const std::vector<SoundSetting>& settings, const std::string& sound_dir,
                         Transcript& transcript) {
    bool present = true;
    const bool separated = sound_dir.back() == '/' || sound_dir.back() == '\\';
    for (const SoundSetting& setting : settings) {
        if (setting.path.empty()) continue;
        const std::string file = sound_dir + (separated ? "" : "/") + setting.path;
        bool plays = false;
        const std::string problem = SoundFileProblem(sound_dir, setting.path, &plays);
        // A sound that plays wrong is --check's to tell; the list is about files to offer.
        if (problem.empty() || plays) continue;
        transcript.Error(kCommandLine, setting.variable + " " + QuotedValue(setting.path) +
                                           " is listed, but " + ShownWord(file) + " is " + problem +
                                           " (the server has no playable file to offer for it; "
                                           "put the sound there, or name one that is)");
        present = false;
    }
    return present;
}

}  // namespace

bool WriteResList(const standin::StandInEngine& engine, const std::string& list_path,
                  const std::string& sound_dir, OutputBuffer& out, Transcript& transcript) {
    const std::vector<SoundSetting> settings = CurrentSoundSettings(engine);
    if (settings.empty()) {
        transcript.Error(kCommandLine, "the plug-in holds no sound variable (is it loaded?): " +
                                           list_path + " is left as it was");
        return false;
    }
    std::vector<std::string> files;
    if (!ListedFiles(settings, transcript, &files)) {
        transcript.Error(kCommandLine, list_path + " is left as it was");
        return false;
    }
    std::string text;
    if (!ReadList(list_path, transcript, &text)) return false;
    std::string updated;
    const std::string error = AddToResList(text, files, &updated);
    if (!error.empty()) {
        transcript.Error({list_path, 0},
                         "this is no download list (" + error + "); it is left as it was");
        return false;
    }
    if (list_path == "-") {
        out.Write(updated);
        if (!out.Flush()) return false;
    } else if (updated != text) {
        const std::string reason = WriteWholeFile(list_path, updated);
        if (!reason.empty()) {
            transcript.Error(kCommandLine, "cannot write " + list_path + ": " + reason +
                                               "; it is left as it was");
            return false;
        }
    }
    return sound_dir.empty() || ListedSoundsPresent(settings, sound_dir, transcript);
}

}  // namespace host
