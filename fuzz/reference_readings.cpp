// The reference readings, each as the text it models says, step by step.
#include "fuzz/reference_readings.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace reference {

int ScanDecimal(const std::string& text) {
    size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    long long magnitude = 0;
    bool digits = false;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        digits = true;
        magnitude = magnitude * 10 + (text[at] - '0');
        if (magnitude > 1LL << 40) magnitude = 1LL << 40;  // far beyond every 32-bit number
    }
    if (!digits) return 0;
    const long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

int IntegerReading(const std::string& text) {
    const double number = std::strtod(text.c_str(), nullptr);
    if (std::isnan(number)) return 0;
    if (number >= 2147483647.0) return INT_MAX;
    if (number <= -2147483648.0) return INT_MIN;
    return static_cast<int>(std::trunc(number));
}

namespace {

// The length of the well-formed UTF-8 sequence at text[at], or 0 when there is none: the
// code point it spells must need exactly that many bytes, be no surrogate and be at most
// U+10FFFF.
size_t SequenceAt(const std::string& text, size_t at) {
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    size_t length;
    uint32_t code;
    if (lead >= 0xC0 && lead < 0xE0) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead < 0xF0) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead < 0xF8) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return 0;
        code = code << 6 | (next & 0x3F);
    }
    const uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF) return 0;
    if (code >= 0xD800 && code <= 0xDFFF) return 0;
    return length;
}

}  // namespace

size_t TitleCut(const std::string& text, size_t max_bytes) {
    size_t kept = 0;
    while (kept < text.size()) {
        const size_t sequence = SequenceAt(text, kept);
        const size_t next = sequence ? sequence : 1;
        if (kept + next > max_bytes) break;
        kept += next;
    }
    return kept;
}

}  // namespace reference
