// Cutting a text to a byte budget without splitting a UTF-8 character.
#pragma once

#include <cstddef>

// The length in bytes of the longest start of text, at most max_bytes long, that ends
// between two characters. A character is a well-formed UTF-8 sequence (no overlong forms,
// no surrogates, nothing above U+10FFFF); every byte that is not part of one counts as a
// character of its own. The text ends at its terminating zero.
size_t Utf8PrefixLength(const char* text, size_t max_bytes);
