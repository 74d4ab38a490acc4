// How the announcer reads numbers out of texts and cuts a HUD title, written out plainly for
// the fuzz targets' reference model: nothing here comes from the plug-in or its SDK code.
#pragma once

#include <cstddef>
#include <string>

namespace reference {

// A colour channel's number: "%d" read from the start of text (white space, a sign, digits),
// beyond 32 bits the nearer bound, 0 without a digit.
int ScanDecimal(const std::string& text);

// A variable's integer reading: the number strtod reads at the start of text, cut toward
// zero; nan and no number give 0, beyond 32 bits the nearer bound.
int IntegerReading(const std::string& text);

// How many bytes of text a title of at most max_bytes keeps: whole characters only, where a
// character is a well-formed UTF-8 sequence and every other byte one of its own.
size_t TitleCut(const std::string& text, size_t max_bytes);

}  // namespace reference
