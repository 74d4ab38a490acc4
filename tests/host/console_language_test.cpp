// The console language's lexical rules and whole-number reading.
#include <gtest/gtest.h>

#include "host/server/console/tokenizer.h"

namespace {

using host::ConsoleCommand;
using Words = std::vector<std::string>;

// A quoted empty text still counts as a word, so set "" gives two words, while blank lines,
// comments and lone semicolons give no command. Quotes also shield ; and //, but outside them //
// ends the whole line: "echo a // b; c" is one command.
TEST(ConsoleLanguage, SplitsLinesIntoCommandsAndWords) {
    const struct {
        const char* line;
        std::vector<Words> commands;
    } cases[] = {
        {"", {}},
        {"   // only a comment", {}},
        {"map de_dust 8", {{"map", "de_dust", "8"}}},
        {"\tconnect  1\t2   Alice  ", {{"connect", "1", "2", "Alice"}}},
        {"a; b c ;d", {{"a"}, {"b", "c"}, {"d"}}},
        {";; ;", {}},
        {"echo \"a b\" c", {{"echo", "a b", "c"}}},
        {"set \"\"", {{"set", ""}}},
        {"echo \"x; y // z\"", {{"echo", "x; y // z"}}},
        {"echo a//b", {{"echo", "a"}}},
        {"echo a // b; c", {{"echo", "a"}}},
        {"echo a / b", {{"echo", "a", "/", "b"}}},
        {"say\"quoted\"after", {{"say", "quoted", "after"}}},
        {"value 1\r", {{"value", "1"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::vector<ConsoleCommand> commands = host::SplitLine(c.line);
        // The loop indexes the expected commands by the position of the actual ones, so a
        // differing count has to end the test first.
        ASSERT_EQ(commands.size(), c.commands.size());
        for (size_t i = 0; i < commands.size(); ++i) {
            EXPECT_EQ(commands[i].words, c.commands[i]);
            EXPECT_EQ(commands[i].error, "");
        }
    }
}

// The text keeps the quotes that the words lose, but neither the blanks around a command nor a
// comment after it.
TEST(ConsoleLanguage, KeepsEachCommandsTextForTheTranscript) {
    const std::vector<ConsoleCommand> commands = host::SplitLine("  a 1 ;  b \"2; 3\"  // c");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].text, "a 1");
    EXPECT_EQ(commands[1].text, "b \"2; 3\"");
}

TEST(ConsoleLanguage, AnOpenQuoteSpoilsOnlyTheLastCommand) {
    // The semicolon after the open quote belongs to the quoted text, so the line makes two
    // commands, not three.
    const std::vector<ConsoleCommand> commands = host::SplitLine("echo fine; echo \"open; x");
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].error, "");
    EXPECT_EQ(commands[1].error, "missing closing quote");
}

TEST(ConsoleLanguage, ReadsWholeNumbersStrictly) {
    const struct {
        const char* text;
        bool ok;
        // Compared only where ok is true. The least int is written as a difference because
        // 2147483648 does not fit an int.
        int value;
    } cases[] = {
        {"0", true, 0},
        {"42", true, 42},
        {"-7", true, -7},
        {"+7", true, 7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},
        {"99999999999999999999", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {" 1", false, 0},
        {"1 ", false, 0},
        {"1.5", false, 0},
        {"0x10", false, 0},
        {"abc", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // A refused text must leave the caller's value alone; no case reads as 12345, so a stray
        // write would show.
        int value = 12345;
        EXPECT_EQ(host::ReadWholeNumber(c.text, &value), c.ok);
        EXPECT_EQ(value, c.ok ? c.value : 12345);
    }
}

}  // namespace
