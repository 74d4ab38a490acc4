// ASCII case folding, as event names, console commands and variable names are matched.
#include "util/ascii_case.h"

#include <gtest/gtest.h>

#include <clocale>

namespace {

TEST(AsciiCaseTest, OnlyAsciiLettersFoldWhateverTheLocale) {
    // A locale whose tolower folds bytes above 127 must change nothing here.
    std::setlocale(LC_ALL, "");
    const struct {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"Round_Start", "round_start", true},
        {"PLAYER_DEATH", "player_death", true},
        {"round_start", "round_start2", false},
        {"round_start", "round_star", false},
        {"", "", true},
        {"\xC4", "\xE4", false},  // Latin-1 A and a umlaut
        {"@[`{", "@[`{", true},
        {"@", "`", false},  // neighbours of the letters
    };
    for (const auto& row : cases) {
        EXPECT_EQ(SameIgnoringAsciiCase(row.a, row.b), row.same) << row.a << " / " << row.b;
    }
    EXPECT_EQ(LowerAscii(std::string("Ql_HudMsg_Red\xC4")), "ql_hudmsg_red\xC4");
    std::setlocale(LC_ALL, "C");
}

}  // namespace
