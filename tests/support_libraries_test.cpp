// tier0 and vstdlib as the plug-in relies on them.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/tier0/dbg.h"
#include "engine/vstdlib/random.h"
#include "engine/vstdlib/strtools.h"
#include "host/standin/tier0/console_hook.h"

namespace {

std::vector<std::pair<ConsoleLevel, std::string>> g_printed;
void Capture(ConsoleLevel level, const char* text) { g_printed.emplace_back(level, text); }

TEST(Tier0Test, MsgAndWarningReachTheHookFormatted) {
    g_printed.clear();
    SetConsoleOutputHook(&Capture);
    Msg("banner\n");
    Warning("%s %d\n", "count", 3);
    SetConsoleOutputHook(nullptr);
    ASSERT_EQ(g_printed.size(), 2u);
    EXPECT_EQ(g_printed[0], std::make_pair(CONSOLE_MSG, std::string("banner\n")));
    EXPECT_EQ(g_printed[1], std::make_pair(CONSOLE_WARNING, std::string("count 3\n")));
}

TEST(VstdlibTest, TheSameSeedGivesTheSameSequenceEverywhere) {
    // Pinned values: any platform that differs breaks reproducible transcripts.
    RandomSeed(42);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(RandomInt(1, 7));
    RandomSeed(42);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(RandomInt(1, 7), draws[i]);
    RandomSeed(42);
    EXPECT_EQ(draws, (std::vector<int>{5, 4, 4, 3, 4, 3, 2, 2}));
}

TEST(VstdlibTest, RandomIntCoversItsWholeRangeAndNothingElse) {
    RandomSeed(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int draw = RandomInt(1, 7);
        ASSERT_GE(draw, 1);
        ASSERT_LE(draw, 7);
        seen.insert(draw);
    }
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(RandomInt(5, 5), 5);
    EXPECT_EQ(RandomInt(9, 3), 9);
    const int wide = RandomInt(-2147483647 - 1, 2147483647);
    (void)wide;  // the full range has no invalid value; it must merely not trap
}

TEST(VstdlibTest, SnprintfAlwaysTerminatesWithinTheBuffer) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_EQ(Q_snprintf(buffer, 4, "%d", 123456), 6);
    EXPECT_STREQ(buffer, "123");
    EXPECT_EQ(buffer[4], 'x');
    Q_snprintf(buffer, sizeof(buffer), "%d", -5);
    EXPECT_STREQ(buffer, "-5");
}

}  // namespace
