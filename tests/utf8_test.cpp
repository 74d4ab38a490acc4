// UTF-8 sequences as the plug-in cuts HUD texts and the host writes JSON and HTML.
#include <gtest/gtest.h>

#include <string>

#include "util/utf8.h"

namespace {

TEST(Utf8, SequenceLengths) {
    const struct {
        const char* name;
        std::string text;
        size_t length;        // of the sequence at the start
        size_t valid_prefix;  // when length is 0
    } cases[] = {
        {"ASCII", "a", 1, 0},
        {"two bytes", "\xc3\xa9", 2, 0},
        {"three bytes", "\xe2\x82\xac", 3, 0},
        {"four bytes, the last code point", "\xf4\x8f\xbf\xbf", 4, 0},
        {"a lone continuation byte", "\x80", 0, 1},
        {"an overlong two-byte form", "\xc0\xaf", 0, 1},
        {"an overlong three-byte form", "\xe0\x80\xaf", 0, 1},
        {"a surrogate", "\xed\xa0\x80", 0, 1},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", 0, 1},
        {"a lead byte no sequence has", "\xf5\x80\x80\x80", 0, 1},
        {"cut short by the end", "\xf0\x9f\x98", 0, 3},
        {"cut short by an ASCII byte", "\xe2\x82z", 0, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        size_t valid_prefix = 0;
        EXPECT_EQ(Utf8SequenceLength(c.text, 0, &valid_prefix), c.length);
        if (c.length == 0) {
            EXPECT_EQ(valid_prefix, c.valid_prefix);
        }
    }
}

TEST(Utf8, PrefixesEndBetweenCharacters) {
    const struct {
        const char* text;
        size_t max_bytes;
        size_t length;
    } cases[] = {
        {"abc", 2, 2},                // ASCII, cut where asked
        {"a\xc3\xa9", 2, 1},          // é would be cut in half
        {"a\xc3\xa9", 3, 3},          // é fits whole
        {"\xf0\x9f\x98\x80x", 3, 0},  // a four-byte character does not fit
        {"\377\376abc", 3, 3},        // each stray byte is a character of its own
        {"\342\202abc", 2, 2},        // so is each byte of a sequence cut short
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " in " + std::to_string(c.max_bytes));
        EXPECT_EQ(Utf8PrefixLength(c.text, c.max_bytes), c.length);
    }
}

}  // namespace
