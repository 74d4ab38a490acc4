// Reading UTF-8 sequence by sequence, for writers whose output must be valid UTF-8 whatever
// bytes the plug-in and the players hand them (JSON records, the evening's page).
#pragma once

#include <cstddef>
#include <string_view>

namespace host {

// U+FFFD, which stands for each ill-formed sequence.
constexpr char kUtf8Replacement[] = "\xef\xbf\xbd";

// The length of the well-formed UTF-8 sequence at text[at], whose first byte is 0x80 or
// above; 0 when it is ill-formed, and *valid_prefix then holds how many of its bytes form the
// longest start of a well-formed sequence (at least 1), which one U+FFFD replaces.
size_t Utf8SequenceLength(std::string_view text, size_t at, size_t* valid_prefix);

}  // namespace host
