// Writing a download list from the plug-in's sound variables, replacing the file whole so
// that a failed write never leaves half a list behind.
#include "host/server/sounds/write_res.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/server/ground/terminal_text.h"
#include "host/server/sounds/res_file.h"
#include "host/server/sounds/sound_paths.h"

namespace host {

namespace {

const SourcePlace kCommandLine{"(command line)", 0};

bool WriteWhole(const std::string& path, const std::string& text, std::string* error) {
    const std::string temporary = path + ".new";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    bool written = file != nullptr;
    if (file) {
        written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        written = std::fclose(file) == 0 && written;
    }
    if (!written) {
        *error = std::strerror(errno);
        std::remove(temporary.c_str());
        return false;
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        *error = renamed.message();
        std::remove(temporary.c_str());
        return false;
    }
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
    bool refused = false;
    for (const SoundSetting& setting : settings) {
        if (setting.path.empty()) continue;
        const std::string escape = SoundPathEscape(setting.path);
        const bool unwritable =
            setting.path.find_first_of("\"\r\n") != std::string::npos;
        if (escape.empty() && !unwritable) {
            files.push_back("sound/" + setting.path);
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
    if (refused) {
        transcript.Error(kCommandLine, list_path + " is left as it was");
        return false;
    }

    std::string text;
    std::error_code ignored;
    if (list_path != "-" && std::filesystem::exists(list_path, ignored)) {
        std::ifstream list;
        if (std::filesystem::is_regular_file(list_path, ignored)) {
            list.open(list_path, std::ios::binary);
        }
        if (!list.is_open()) {
            transcript.Error(kCommandLine, "cannot read the download list " +
                                               QuotedValue(list_path) + ": not a readable file");
            return false;
        }
        std::stringstream whole;
        whole << list.rdbuf();
        text = whole.str();
    }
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
        std::string failure;
        if (!WriteWhole(list_path, updated, &failure)) {
            transcript.Error(kCommandLine, "cannot write " + list_path + ": " + failure);
            return false;
        }
    }
    return sound_dir.empty() || ListedSoundsPresent(settings, sound_dir, transcript);
}

}  // namespace host
