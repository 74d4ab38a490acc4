// A map's download list, maps/<map>.res: a KeyValues text block such as
//   "resources"
//   {
//       "sound/misc/prepare.wav"    "file"
//   }
// that the server reads at each map start and offers every client.
#pragma once

#include <string>
#include <vector>

namespace host {

// The names of the entries in the list's block, in the order written, or (as AddToResList
// says it) what in text is not a download list.
std::string ReadResList(const std::string& text, std::vector<std::string>* entries);

// The list text with every one of files (names such as "sound/misc/prepare.wav", without a
// double quote or a line break) that it does not name yet added as `"FILE" "file"`,
// in the order given. Everything already in text stays as it is, comments and spacing
// included; new entries take the indentation and line ending of the block around them. An
// empty text (or one of comments and blanks only) gets a "resources" block. Entries match
// whatever their letter case and slashes, as the server's file system finds them.
//
// Returns "" and sets *updated, or says what in text is not a download list (with its line):
// one block named "resources" (in any letter case) of entries, and nothing after it.
// *updated is then left alone.
std::string AddToResList(const std::string& text, const std::vector<std::string>& files,
                         std::string* updated);

}  // namespace host
