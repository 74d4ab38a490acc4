// Reading a sound file into a data: URI.
#include "host/server/sound_embed.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "announcer/ascii_case.h"
#include "host/server/digest.h"

namespace host {

namespace {

// The media type of a file by its extension; "" for a kind browsers do not play.
std::string MediaType(const std::string& path) {
    // Lowercased, so "A.WAV" counts as .wav. Only the last part of the path is looked at:
    // "a.wav/b" has no extension.
    const std::string extension = LowerAscii(std::filesystem::path(path).extension().string());
    if (extension == ".wav") return "audio/wav";
    if (extension == ".mp3") return "audio/mpeg";
    if (extension == ".ogg") return "audio/ogg";
    if (extension == ".flac") return "audio/flac";
    return "";
}

// Whether path names a file inside the folder: relative, and never a step up.
bool StaysInside(const std::string& path) {
    // A colon is refused anywhere in the path, not just after a drive letter.
    if (path.empty() || path[0] == '/' || path[0] == '\\' || path.find(':') != std::string::npos) {
        return false;
    }
    size_t start = 0;
    // Takes the parts between slashes of either kind and compares each whole: "a/../b" is refused,
    // "a..b" is not. After the last part start is size() + 1, which ends the loop.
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
    // Comes before any file access, so a refused path never reaches the disk.
    if (!StaysInside(path)) {
        *problem = "the path leaves the sound folder";
        return "";
    }
    const std::string type = MediaType(path);
    if (type.empty()) {
        *problem = "not a kind of sound a browser plays (.wav, .mp3, .ogg, .flac)";
        return "";
    }
    const std::string file_path = sounds_dir + "/" + path;
    std::error_code error;
    // With the error code this overload does not throw; a failed lookup, like a folder, counts as
    // no such file.
    if (!std::filesystem::is_regular_file(file_path, error)) {
        *problem = "no such file in " + sounds_dir;
        return "";
    }
    std::FILE* file = std::fopen(file_path.c_str(), "rb");
    if (!file) {
        *problem = std::strerror(errno);
        return "";
    }
    std::string bytes;
    char buffer[65536];
    size_t read = 0;
    // Reading stops once bytes has passed the limit, so it holds less than one buffer too much.
    // That excess is what the size test below detects; a file of exactly the limit is read to its
    // end.
    while ((read = std::fread(buffer, 1, sizeof(buffer), file)) > 0 &&
           bytes.size() <= kMostSoundBytes) {
        bytes.append(buffer, read);
    }
    // Must be asked before fclose, after which file may not be used.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        *problem = "cannot be read";
        return "";
    }
    if (bytes.size() > kMostSoundBytes) {
        *problem = "larger than " + std::to_string(kMostSoundBytes >> 20) + " MiB";
        return "";
    }
    return "data:" + type + ";base64," + Base64(bytes);
}

}  // namespace host
