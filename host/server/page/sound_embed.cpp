// Reading a sound file into a data: URI.
#include "host/server/page/sound_embed.h"

#include "host/server/ground/input_file.h"
#include "host/server/page/digest.h"
#include "host/server/sounds/sound_paths.h"
#include "util/ascii_case.h"

namespace host {

namespace {

// The media type of a file by its extension; "" for a kind browsers do not play. (The path
// is any bytes a variable held, so it is taken apart as a text, not as a file system path.)
std::string MediaType(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.find_last_of("/\\");
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    const std::string extension = LowerAscii(path.substr(dot));
    if (extension == ".wav") return "audio/wav";
    if (extension == ".mp3") return "audio/mpeg";
    if (extension == ".ogg") return "audio/ogg";
    if (extension == ".flac") return "audio/flac";
    return "";
}

}  // namespace

std::string SoundDataUri(const std::string& sounds_dir, const std::string& path,
                         std::string* problem) {
    if (path.empty() || !SoundPathEscape(path).empty()) {
        *problem = "the path leaves the sound folder";
        return "";
    }
    const std::string type = MediaType(path);
    if (type.empty()) {
        *problem = "not a kind of sound a browser plays (.wav, .mp3, .ogg, .flac)";
        return "";
    }
    std::string bytes;
    const std::string unread = ReadSoundFile(sounds_dir, path, kMostSoundBytes, &bytes);
    if (!unread.empty()) {
        *problem = unread == kNoSuchFile ? "no such file in " + sounds_dir : unread;
        return "";
    }
    return "data:" + type + ";base64," + Base64(bytes);
}

}  // namespace host
