// Reading a sound file into a data: URI.
#include "host/server/page/sound_embed.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/server/page/digest.h"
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

// Whether path names a file inside the folder: relative, and never a step up.
bool StaysInside(const std::string& path) {
    if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

std::string SoundDataUri(const std::string& sounds_dir, const std::string& path,
                         std::string* problem) {
    if (!StaysInside(path)) {
        *problem = "the path leaves the sound folder";
        return "";
    }
    const std::string type = MediaType(path);
    if (type.empty()) {
        *problem = "not a kind of sound a browser plays (.wav, .mp3, .ogg, .flac)";
        return "";
    }
    std::FILE* file = std::fopen((sounds_dir + "/" + path).c_str(), "rb");
    if (!file) {
        *problem = errno == ENOENT ? "no such file in " + sounds_dir : std::strerror(errno);
        return "";
    }
    std::string bytes;
    char buffer[65536];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof(buffer), file)) > 0 &&
           bytes.size() <= kMostSoundBytes) {
        bytes.append(buffer, read);
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        *problem = "cannot be read (a folder?)";
        return "";
    }
    if (bytes.size() > kMostSoundBytes) {
        *problem = "larger than " + std::to_string(kMostSoundBytes >> 20) + " MiB";
        return "";
    }
    return "data:" + type + ";base64," + Base64(bytes);
}

}  // namespace host
