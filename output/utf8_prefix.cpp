// Walks UTF-8 sequences to find where a text may be cut.
#include "output/utf8_prefix.h"

namespace {

bool InRange(unsigned char byte, unsigned char low, unsigned char high) {
    return byte >= low && byte <= high;
}

// The length of the character at text: that of the well-formed sequence starting there,
// or 1.
size_t CharacterLength(const unsigned char* text) {
    const unsigned char lead = text[0];
    size_t length = 1;
    unsigned char second_low = 0x80, second_high = 0xBF;
    if (InRange(lead, 0xC2, 0xDF)) {
        length = 2;
    } else if (InRange(lead, 0xE0, 0xEF)) {
        length = 3;
        if (lead == 0xE0) second_low = 0xA0;   // overlong below
        if (lead == 0xED) second_high = 0x9F;  // surrogates above
    } else if (InRange(lead, 0xF0, 0xF4)) {
        length = 4;
        if (lead == 0xF0) second_low = 0x90;   // overlong below
        if (lead == 0xF4) second_high = 0x8F;  // beyond U+10FFFF above
    } else {
        return 1;
    }
    // A terminating zero is no continuation byte, so this never reads past the text.
    if (!InRange(text[1], second_low, second_high)) return 1;
    for (size_t i = 2; i < length; ++i) {
        if (!InRange(text[i], 0x80, 0xBF)) return 1;
    }
    return length;
}

}  // namespace

size_t Utf8PrefixLength(const char* text, size_t max_bytes) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    size_t length = 0;
    while (bytes[length] != 0) {
        const size_t next = CharacterLength(bytes + length);
        if (length + next > max_bytes) break;
        length += next;
    }
    return length;
}
