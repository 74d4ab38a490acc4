// UTF-8 checked sequence by sequence, the same for the plug-in (cutting a HUD text between
// two characters) and the host (writing valid JSON and HTML whatever bytes it is handed).
#pragma once

#include <cstddef>
#include <string_view>

// U+FFFD, which stands for an ill-formed sequence.
constexpr char kUtf8Replacement[] = "\xef\xbf\xbd";

// The length of the well-formed UTF-8 sequence at text[at] (no overlong forms, no
// surrogates, nothing above U+10FFFF; 1 for an ASCII byte); 0 when it is ill-formed, and
// *valid_prefix then holds how many of its bytes form the longest start of a well-formed
// sequence (at least 1), which one U+FFFD replaces.
size_t Utf8SequenceLength(std::string_view text, size_t at, size_t* valid_prefix);

// The length in bytes of the longest start of text, at most max_bytes long, that ends
// between two characters. A character is a well-formed sequence; every byte that is not part
// of one counts as a character of its own. The text ends at its terminating zero.
size_t Utf8PrefixLength(const char* text, size_t max_bytes);
