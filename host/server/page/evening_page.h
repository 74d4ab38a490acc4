// The evening's page: one self-contained HTML file (inline style and script, sounds as data:
// URIs, nothing asked of the network) that shows every announcement as the players saw and
// heard it, each HUD line drawn as a client draws it over a dark backdrop of the game's
// kind, with a flag on each line too faint to read.
//
// For tools, each announcement is one element of class "announcement", in the order they
// happened, with data-sound (the sound path), data-title and data-color ("r,g,b,a") when it
// has a HUD line, and data-recipients (how many clients received it). A long evening goes on
// pages of a few thousand announcements each, split between commands: the first page at the
// path given, the next ones beside it (evening.html, evening-2.html, ...), each linking the
// others.
#pragma once

#include <functional>
#include <string>

#include "host/server/ground/whole_file.h"
#include "host/server/page/evening.h"

namespace host {

struct PageOptions {
    std::string path;        // the first page
    std::string sounds_dir;  // the game's sound folder to embed sounds from; "" for none
    std::string title;       // what the evening was, e.g. the scripts' names
    size_t most_per_page = 5000;
};

// The file of page number (1 for the first) beside the first page at path.
std::string PagePath(const std::string& path, size_t number);

// Writes the pages, one at a time, with write (by default WriteWholeFile, which returns why a
// page could not be written, "" when it was); returns "" or what
// went wrong (a page that cannot be written).
using PageWrite = std::function<std::string(const std::string& path, const std::string& text)>;
std::string WriteEveningPages(const Evening& evening, const PageOptions& options,
                              const PageWrite& write = WriteWholeFile);

}  // namespace host
