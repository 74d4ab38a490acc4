// Integer readings of texts, defined for every input.
#include "util/numbers.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

// Reads numbers in two ways that both end in a clamp to 32 bits. ReadLeadingDecimal gathers digits
// in 64 bits, and ColourChannel masks its result; ReadLeadingNumberTruncated leaves the parsing to
// strtod and the clamp to TruncateToInt. IsCSpace names its six characters itself, so the locale
// has no say.
bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

bool ReadLeadingDecimal(const char* text, int* value) {
    *value = 0;
    if (!text) return false;
    while (IsCSpace(*text)) ++text;

    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    if (*text < '0' || *text > '9') return false;

    // Accumulate the magnitude, stopping the growth once it is past every 32-bit value.
    const int64_t kBeyond = int64_t{1} << 32;
    int64_t magnitude = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        // The last step starts below 2^32, so the result stays far inside 64 bits; further digits
        // are passed over.
        if (magnitude < kBeyond) magnitude = magnitude * 10 + (*text - '0');
    }
    const int64_t signed_value = negative ? -magnitude : magnitude;
    if (signed_value > INT32_MAX) {
        *value = INT32_MAX;
    } else if (signed_value < INT32_MIN) {
        *value = INT32_MIN;
    } else {
        *value = static_cast<int>(signed_value);
    }
    return true;
}

int ColourChannel(const char* text) {
    int value = 0;
    ReadLeadingDecimal(text, &value);
    // Wraps rather than clamps: 300 gives 44 and -1 gives 255.
    return value & 0xFF;
}

int ReadLeadingNumberTruncated(const char* text) {
    return text ? TruncateToInt(std::strtod(text, nullptr)) : 0;
}

int TruncateToInt(double value) {
    // Must come first: nan fails both comparisons below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<int>(value);
}
