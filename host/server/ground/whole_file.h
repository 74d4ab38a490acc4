// Writing a file whole, as the host writes its cfgs, pages and download lists.
#pragma once

#include <string>

namespace host {

// Writes text to the file at path, made or emptied first. Returns why it could not be
// written (the system's reason), "" when it was: the host's one way to say what went wrong.
std::string WriteWholeFile(const std::string& path, const std::string& text);

}  // namespace host
