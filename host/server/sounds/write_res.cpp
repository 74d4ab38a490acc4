// Writing a download list from the plug-in's sound variables, replacing the file whole so
// that a failed write never leaves half a list behind.
#include "host/server/sounds/write_res.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/server/ground/terminal_text.h"
#include "host/server/ground/whole_file.h"
#include "host/server/sounds/res_file.h"
#include "host/server/sounds/sound_paths.h"

namespace host {

namespace {

// Writes text to path through a file beside it, so that a failure leaves the old list whole;
// why it failed, "" when it did not.
std::string ReplaceWhole(const std::string& path, const std::string& text) {
    const std::string temporary = path + ".new";
    std::string reason = WriteWholeFile(temporary, text);
    if (reason.empty()) {
        std::error_code renamed;
        std::filesystem::rename(temporary, path, renamed);
        if (!renamed) return "";
        reason = renamed.message();
    }
    std::remove(temporary.c_str());
    return reason;
}

// The files of the sound settings, as a download list names them; false when any of them
// cannot go into one (each reported).
bool ListedFiles(const std::vector<SoundSetting>& settings, Transcript& transcript,
                 std::vector<std::string>* files) {
    bool refused = false;
    for (const SoundSetting& setting : settings) {
        if (setting.path.empty()) continue;
        const std::string escape = SoundPathEscape(setting.path);
        const bool unwritable =
            setting.path.find_first_of("\"\r\n") != std::string::npos;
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
    std::error_code ignored;
    if (path == "-" || !std::filesystem::exists(path, ignored)) return true;
    std::ifstream list;
    if (std::filesystem::is_regular_file(path, ignored)) list.open(path, std::ios::binary);
    if (!list.is_open()) {
        transcript.Error(kCommandLine, "cannot read the download list " + QuotedValue(path) +
                                           ": not a readable file");
        return false;
    }
    std::stringstream whole;
    whole << list.rdbuf();
    *text = whole.str();
    return true;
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
        const std::string problem = SoundFileProblem(file, setting.path, &plays);
        // A sound that plays wrong is --check's to tell; the list is about files to offer.
        if (problem.empty() || plays) continue;
        transcript.Error(kCommandLine, setting.variable + " " + QuotedValue(setting.path) +
                                           " is listed, but " + file + " is " + problem +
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
        transcript.Error({list_path, 0}, "this is no download list (" + error +
                                             "); it is left as it was");
        return false;
    }
    if (list_path == "-") {
        out.Write(updated);
        if (!out.Flush()) return false;
    } else if (updated != text) {
        const std::string reason = ReplaceWhole(list_path, updated);
        if (!reason.empty()) {
            transcript.Error(kCommandLine, "cannot write " + list_path + ": " + reason);
            return false;
        }
    }
    return sound_dir.empty() || ListedSoundsPresent(settings, sound_dir, transcript);
}

}  // namespace host
