// Sounds for the evening's page, read from the game's sound folder (as a client looks a
// played path up) and written into the page as data: URIs.
#pragma once

#include <string>

namespace host {

// The largest sound file the page takes in, and the most of all its sounds together (as
// written into the page, in base64): a page stays a size a browser opens.
constexpr size_t kMostSoundBytes = 8u << 20;
constexpr size_t kMostEmbeddedBytes = 32u << 20;

// The data: URI of the sound a client plays for path, looked up in sounds_dir; "" when there
// is none, and *problem then says why (a path that leaves the folder, no such file, too big,
// a kind of file no browser plays).
std::string SoundDataUri(const std::string& sounds_dir, const std::string& path,
                         std::string* problem);

}  // namespace host
