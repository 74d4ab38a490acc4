// UTF-8 sequences checked byte by byte.
#include "util/utf8.h"

#include <cstdint>

size_t Utf8SequenceLength(std::string_view text, size_t at, size_t* valid_prefix) {
    const auto byte = [&](size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    size_t length = 0;
    std::uint8_t low = 0x80;  // the range of the second byte; later ones are 80..BF
    std::uint8_t high = 0xbf;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;   // no overlong forms
        if (lead == 0xed) high = 0x9f;  // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;   // no overlong forms
        if (lead == 0xf4) high = 0x8f;  // nothing above U+10FFFF
    } else {
        *valid_prefix = 1;
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const bool fits = at + i < text.size() && byte(at + i) >= (i == 1 ? low : 0x80) &&
                          byte(at + i) <= (i == 1 ? high : 0xbf);
        if (!fits) {
            *valid_prefix = i;
            return 0;
        }
    }
    return length;
}

size_t Utf8PrefixLength(const char* text, size_t max_bytes) {
    // The bytes a character that starts within max_bytes can reach, and no more: a HUD text
    // may be far longer than what is kept of it.
    size_t size = 0;
    while (size < max_bytes + 3 && text[size] != 0) ++size;
    const std::string_view bytes(text, size);
    size_t length = 0;
    while (length < bytes.size()) {
        size_t valid_prefix = 0;
        const size_t sequence = Utf8SequenceLength(bytes, length, &valid_prefix);
        const size_t next = sequence == 0 ? 1 : sequence;
        if (length + next > max_bytes) break;
        length += next;
    }
    return length;
}
