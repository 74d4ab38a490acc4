// UTF-8 sequences checked byte by byte: no overlong forms, no surrogates, nothing above
// U+10FFFF.
#include "host/server/ground/utf8_sequence.h"

#include <cstdint>

namespace host {

size_t Utf8SequenceLength(std::string_view text, size_t at, size_t* valid_prefix) {
    const auto byte = [&](size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    size_t length = 0;
    std::uint8_t low = 0x80;  // the range of the second byte; later ones are 80..BF
    std::uint8_t high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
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

}  // namespace host
