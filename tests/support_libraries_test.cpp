// tier0 and vstdlib as the plug-in relies on them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/tier0/dbg.h"
#include "engine/tier0/icommandline.h"
#include "engine/tier0/memalloc.h"
#include "engine/vstdlib/random.h"
#include "engine/vstdlib/strtools.h"
#include "host/standin/tier0/console_hook.h"

namespace {

// Calls the console output, random numbers, string helpers, command line and allocator directly,
// with no plug-in loaded. The console tests share g_printed, which Capture and Quiet append to in
// order of arrival. Both tests therefore clear it first and take their function off again before
// checking, so that later output does not land in it. The random generator keeps state between
// calls too, so the tests of its draws seed it first.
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
    // The hook gets finished text: "%s %d" with "count" and 3 arrives as "count 3" in one call.
    EXPECT_EQ(g_printed[1], std::make_pair(CONSOLE_WARNING, std::string("count 3\n")));
}

TEST(VstdlibTest, TheSameSeedGivesTheSameSequenceEverywhere) {
    // Pinned values: any platform that differs breaks reproducible transcripts.
    RandomSeed(42);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i) draws.push_back(RandomInt(1, 7));
    // Seeding again restarts the sequence, so the eight draws must repeat one by one.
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
    // With 1000 draws over 7 values a missing value means a wrong range, not bad luck, and the
    // fixed seed makes each run alike.
    EXPECT_EQ(seen.size(), 7u);
    EXPECT_EQ(RandomInt(5, 5), 5);
    // A reversed range is no error: the first argument comes back.
    EXPECT_EQ(RandomInt(9, 3), 9);
    // This range holds 2^32 values, so a count of them kept in 32 bits would wrap to 0 and a
    // division by it would trap.
    const int wide = RandomInt(-2147483647 - 1, 2147483647);
    (void)wide;  // the full range has no invalid value; it must merely not trap
}

TEST(VstdlibTest, SnprintfAlwaysTerminatesWithinTheBuffer) {
    char buffer[8];
    std::memset(buffer, 'x', sizeof(buffer));
    // The result is the length the whole text needs, 6, although a limit of 4 leaves room for
    // three digits and the terminator.
    EXPECT_EQ(Q_snprintf(buffer, 4, "%d", 123456), 6);
    EXPECT_STREQ(buffer, "123");
    // The limit passed counts, not the real size of the array: the fifth byte keeps its filling.
    EXPECT_EQ(buffer[4], 'x');
    Q_snprintf(buffer, sizeof(buffer), "%d", -5);
    EXPECT_STREQ(buffer, "-5");
}

TEST(VstdlibTest, StringHelpersFitTheirBuffersAndTerminate) {
    char buffer[8];
    V_strncpy(buffer, "overlong text", sizeof(buffer));
    EXPECT_STREQ(buffer, "overlon");
    V_strncpy(buffer, "ab", sizeof(buffer));
    // The last argument limits what is taken from the source: "ab" plus three characters gives
    // "abcde".
    EXPECT_STREQ(V_strncat(buffer, "cdefghij", sizeof(buffer), 3), "abcde");
    // With -1 only the buffer limits the copy: five of 8 bytes are used and one is for the
    // terminator, so "xy" fits and "z" is dropped.
    EXPECT_STREQ(V_strncat(buffer, "xyz", sizeof(buffer), -1), "abcdexy");
    const unsigned char bytes[] = {0x00, 0xab, 0x7f};
    // Three bytes would need six digits and a terminator, 7 in all; 6 leave room for two pairs.
    char hex[6];
    V_binarytohex(bytes, 3, hex, sizeof(hex));
    EXPECT_STREQ(hex, "00ab");  // a pair that does not fit is left out
    unsigned char back[2] = {};
    // The length 6 includes the "0x" prefix, which gives no byte of its own.
    V_hextobinary("0xab7f", 6, back, 2);
    EXPECT_EQ(back[0], 0xab);
    EXPECT_EQ(back[1], 0x7f);
    EXPECT_STREQ(V_strnistr("Hello World", "WORLD", -1), "World");
    // The match would span offsets 6 to 10, past the 8 characters searched.
    EXPECT_EQ(V_strnistr("Hello World", "WORLD", 8), nullptr);
}

TEST(Tier0Test, TheCommandLineAnswersWordsValuesAndDefaults) {
    char program[] = "quellor-host";
    char game[] = "-game";
    char folder[] = "cstrike";
    char map[] = "+map";
    char level[] = "de_dust2";
    char ticks[] = "-tickrate";
    char rate[] = "66";
    char* argv[] = {program, game, folder, map, level, ticks, rate};
    SetHostCommandLine(7, argv);
    ICommandLine* line = CommandLine_Tier0();
    EXPECT_STREQ(line->GetCmdLine(), "quellor-host -game cstrike +map de_dust2 -tickrate 66");
    EXPECT_EQ(line->ParmCount(), 7);
    // Words match whatever their case, and the result is the position in the line. Position 0 is
    // the program, so 0 can stand for not found.
    EXPECT_EQ(line->FindParm("-GAME"), 1);
    EXPECT_EQ(line->FindParm("-console"), 0);
    EXPECT_STREQ(line->ParmValue("-game", "hl2"), "cstrike");
    EXPECT_STREQ(line->ParmValue("-console", "none"), "none");
    // The type of the default picks the overload, so 33 asks for an int and 1.5f for a float.
    EXPECT_EQ(line->ParmValue("-tickrate", 33), 66);
    EXPECT_FLOAT_EQ(line->ParmValue("-maxplayers", 1.5f), 1.5f);
    line->AppendParm("-maxplayers", "12");
    EXPECT_EQ(line->ParmValue("-maxplayers", 0), 12);
    line->RemoveParm("-game");
    // Removing "-game" takes its value "cstrike" along but stops at "+map", which starts a
    // parameter of its own.
    EXPECT_STREQ(line->GetCmdLine(), "quellor-host +map de_dust2 -tickrate 66 -maxplayers 12");
    EXPECT_STREQ(Plat_GetCommandLine(), line->GetCmdLine());
}

TEST(Tier0Test, TheAllocatorIsTheCHeap) {
    void* memory = g_pMemAlloc->Alloc(40);
    ASSERT_NE(memory, nullptr);
    EXPECT_GE(g_pMemAlloc->GetSize(memory), 40u);
    memory = g_pMemAlloc->Realloc(memory, 4000, "file.cpp", 12);
    ASSERT_NE(memory, nullptr);
    std::free(memory);  // memory of the allocator and of malloc mix, as on the server
    EXPECT_EQ(g_pMemAlloc->GetSize(nullptr), 0u);
}

// Stores asserts as warnings and all other kinds as messages, so the test can tell them apart. The
// value returned here is what _SpewMessage hands back to its caller.
SpewRetval_t Quiet(SpewType_t type, const char* text) {
    g_printed.emplace_back(type == SPEW_ASSERT ? CONSOLE_WARNING : CONSOLE_MSG, text);
    return SPEW_CONTINUE;
}

TEST(Tier0Test, SpewGoesToThePluginsOwnFunctionAndAssertsSayWhere) {
    g_printed.clear();
    SpewOutputFunc(&Quiet);
    EXPECT_EQ(GetSpewOutputFunc(), &Quiet);
    DevMsg("level-less %d\n", 1);
    // Sets the kind and place for the _SpewMessage that follows, so the two must stay in this
    // order. The folders are dropped from the path in the output.
    _SpewInfo(SPEW_ASSERT, "/far/away/roll_call.cpp", 42);
    EXPECT_EQ(_SpewMessage("Assertion Failed: %s", "x > 0"), SPEW_CONTINUE);
    // A group's message shows from its level on.
    DMsg("roll", 1, "unseen\n");
    SpewActivate("roll", 1);
    DMsg("roll", 1, "seen\n");
    SpewOutputFunc(nullptr);
    ASSERT_EQ(g_printed.size(), 4u);
    EXPECT_EQ(g_printed[0].second, "level-less 1\n");
    EXPECT_EQ(
        g_printed[1],
        std::make_pair(CONSOLE_WARNING, std::string("roll_call.cpp:42: Assertion Failed: x > 0")));
    // The line end after the assert arrives as a call of its own, which makes four entries
    // although three messages are shown.
    EXPECT_EQ(g_printed[2].second, "\n");
    EXPECT_EQ(g_printed[3].second, "seen\n");
    // An assert sent to the debugger is taken to the dialog, which declines.
    EXPECT_TRUE(ShouldUseNewAssertDialog());
    EXPECT_FALSE(DoNewAssertDialog("f.cpp", 1, "x"));
}

}  // namespace
