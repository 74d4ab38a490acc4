// Writing a whole file the operator names (a cfg, a download list, a page) so that no file is
// lost: the text goes to a new file made beside the target under a name no other file has,
// is synced, and then takes the target's place in one step. A failure at any point leaves
// the old file as it was.
#pragma once

#include <string>

namespace host {

// Why path cannot be written whole, or "" when it can: it must be missing (then it is made)
// or a regular file the user may write, with no second hard link (a new file under one of its
// names would split them). A symbolic link is followed: the file it leads to is replaced and
// the link stays; a link that leads nowhere is refused. Asked before a run, so that a long
// evening is not played for a page that cannot be written.
std::string WholeFileProblem(const std::string& path);

// Writes text as the whole of path, keeping the old file's mode and, where the user may, its
// owner and group. Returns why it could not be written ("No space left on device", "a
// folder, not a file"), "" when it was: the host's one way to say what went wrong.
std::string WriteWholeFile(const std::string& path, const std::string& text);

}  // namespace host
