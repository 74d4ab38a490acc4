// The grammar of server log lines, one line at a time: shapes, tokens read from their right
// end, hostile names, and lines that do not read.
#include "host/server/log/log_line.h"

#include <gtest/gtest.h>

#include <string>

#include "host/server/console/tokenizer.h"

namespace {

using host::LogAction;
using host::LogLine;
using host::LogLineShape;

// Tables of log lines go through host::ReadLogLine one at a time, and the fields of the result are
// compared with what each row expects. Most bodies get this fixed prefix in front, while the
// prefix itself has a table of its own. The result holds views into the text it was read from, so
// a test that looks at names or text afterwards must keep that string alive. Very long lines check
// that awkward input still reads correctly, and the last test takes command words to text and back
// through the console's own splitter.
const std::string kPrefix = "L 12/21/2026 - 20:15:03: ";

// Rows fill these fields by position, so a field added or moved here means changing every row of
// the table.
struct Case {
    const char* body;  // after the prefix
    const char* kind;  // null: does not read
    // With kNone the text field of the row is not compared, so it says nothing about what the
    // reader leaves there.
    LogAction action;
    // The order is the one in the line: for a kill, the killer and then the victim.
    const char* players;  // "name/userid" of each player named, "|" between
    const char* text;
    bool headshot;
};

// Turns the players into one string, so a single comparison covers their count, order, names and
// ids. Alice with id 12 and Bob with 13 give "Alice/12|Bob/13". Ids are printed as numbers, so
// 0000000001 shows as 1.
std::string Players(const LogLine& line) {
    std::string text;
    // Only the first player_count entries are read, since the array has room for more.
    for (int i = 0; i < line.player_count; ++i) {
        if (i) text += "|";
        text += std::string(line.players[i].name) + "/" + std::to_string(line.players[i].userid);
    }
    return text;
}

TEST(LogLine, EachShapeReadsAsTheGrammarSays) {
    // The raw strings end at the first parenthesis followed by a double quote, so a body holding
    // that pair in its middle needs a delimiter of its own. The disconnect row that ends in a tab
    // and a carriage return is an ordinary string because raw strings know no escapes. Among the
    // ids, 4294967296 has ten digits and so passes the limit on length, but it is 2 to the power
    // of 32, one more than 32 bits hold.
    const Case cases[] = {
        {R"("Alice<12><STEAM_0:1:2345><CT>" killed "Bob<13><BOT><TERRORIST>" with "deagle" (headshot))",
         "kill", LogAction::kKill, "Alice/12|Bob/13", "deagle", true},
        {R"("A<1><[U:1:5]><CT>" killed "B<2><BOT><T>" with "awp" (customkill "headshot") (penetrated))",
         "kill", LogAction::kKill, "A/1|B/2", "awp", true},
        // Only (headshot) and (customkill "headshot") are headshots.
        {R"("A<1><S><CT>" killed "B<2><S><T>" with "awp" (headshot "1") (customkill "x") (headshots))",
         "kill", LogAction::kKill, "A/1|B/2", "awp", false},
        {R"("A<1><S><CT>" [10 -20 30] killed "B<2><S><CT>" [1 2 3] with "knife")", "kill",
         LogAction::kKill, "A/1|B/2", "knife", false},
        // Names hold quotes, angle brackets, " killed " and more; the rightmost split wins.
        {R"("Bob" killed "Eve<3><S><T>" killed "x" killed "y<4><BOT><CT>" with "m4")", "kill",
         LogAction::kKill, "Bob\" killed \"Eve/3|x\" killed \"y/4", "m4", false},
        {R"("<1><2><3>"<5><S><>" killed "<<>>""<6><S><>" with "")", "kill", LogAction::kKill,
         "<1><2><3>\"/5|<<>>\"\"/6", "", false},
        // No killer token: one player named `" killed ""` doing what no rule knows.
        {R"("" killed ""<7><S><>" with "glock")", "player", LogAction::kNone, "\" killed \"\"/7",
         "", false},
        // A group of several words is no (headshot); the kill still reads.
        {R"("A<1><S><CT>" killed "B<2><S><T>" with "awp" (headshot penetrated))", "kill",
         LogAction::kKill, "A/1|B/2", "awp", false},
        {R"("x><3><BOT><>" [1 2 3] killed "y<4><BOT><>" with "hegrenade" (noscope))", "kill",
         LogAction::kKill, "x>/3|y/4", "hegrenade", false},
        {R"("P<9><STEAM_0:0:1><T>" committed suicide with "world")", "suicide", LogAction::kSuicide,
         "P/9", "world", false},
        {R"("P<9><S><T>" killed other "chicken<57>" with "knife")", "kill_other", LogAction::kNone,
         "P/9", "", false},
        {R"("Console<0><Console><Console>" say "hello")", "chat", LogAction::kNone, "Console/0", "",
         false},
        {R"("A<1><S><CT>" say_team "x<5><S><T>" entered the game")", "chat", LogAction::kNone,
         "A/1", "", false},
        {R"("A<1><STEAM_ID_PENDING><>" connected, address "10.0.0.1:27005")", "connected",
         LogAction::kNone, "A/1", "", false},
        {R"("A<1><><>" entered the game)", "entered", LogAction::kNone, "A/1", "", false},
        {R"("A<1><STEAM_0:1:1><>" STEAM USERID validated)", "validated", LogAction::kNone, "A/1",
         "", false},
        {R"("A<1><S><Unassigned>" joined team "CT")", "team", LogAction::kTeam, "A/1", "CT", false},
        {R"("A<1><S><CT>" switched from team <CT> to <TERRORIST>)", "team", LogAction::kTeam, "A/1",
         "TERRORIST", false},
        {R"("A<1><S><CT>" triggered "Planted_The_Bomb")", "triggered", LogAction::kNone, "A/1", "",
         false},
        {R"("A<1><S><CT>" triggered "domination" against "B<2><S><T>" (x "1"))", "triggered",
         LogAction::kNone, "A/1|B/2", "", false},
        {R"("A<1><S><CT>" disconnected (reason "Kicked by Console"))", "disconnect",
         LogAction::kDisconnect, "A/1", "", false},
        {"\"A<1><S><CT>\" disconnected \t\r", "disconnect", LogAction::kDisconnect, "A/1", "",
         false},
        {R"("A<1><S><CT>" changed name to "B" changed name to "C")", "rename", LogAction::kRename,
         "A/1", "B\" changed name to \"C", false},
        // Lines of no consequence still name their players, left to right.
        {R"("A<1><S><CT>" attacked "B<2><S><T>" with "ak47" (damage "27"))", "damage",
         LogAction::kNone, "A/1|B/2", "", false},
        {R"("A<1><S><CT>" purchased "ak47")", "player", LogAction::kNone, "A/1", "", false},
        {R"("A<1><S><CT>" blinded for 2.5 by "B "b"<2><S><T>" from flashbang)", "player",
         LogAction::kNone, "A/1|b\"/2", "", false},
        {R"("A<1><S><Red>" triggered "extinguished" against "B<2><S><Red>" with "medigun")",
         "triggered", LogAction::kNone, "A/1|B/2", "", false},
        {R"(Team "Red" triggered "pointcaptured" (cp "0") (player1 "W<3><[U:1:3]><Red>") (position1 "1 2 3") (player2 "V<4><BOT><Red>"))",
         "team_event", LogAction::kNone, "W/3|V/4", "", false},
        {R"(World triggered "Round_Start")", "round_start", LogAction::kRoundStart, "", "", false},
        {R"(World triggered "Round_End")", "world", LogAction::kNone, "", "", false},
        {R"(Team "CT" triggered "CTs_Win" (CT "3") (T "0"))", "team_event", LogAction::kNone, "",
         "", false},
        {R"(Loading map "de_dust2")", "map", LogAction::kLoadingMap, "", "de_dust2", false},
        {R"(Started map "de_dust2" (CRC "-12345"))", "map", LogAction::kStartedMap, "", "de_dust2",
         false},
        {R"(Loading map "")", nullptr, LogAction::kNone, "", "", false},
        {R"("sv_gravity" = "800")", "cvar", LogAction::kNone, "", "", false},
        {R"(server_cvar: "mp_timelimit" "30")", "cvar", LogAction::kNone, "", "", false},
        // rcon's command without its password; a bad one runs nothing.
        {R"(Rcon: "rcon 1 "pw" status" from "1.2.3.4:5")", "rcon", LogAction::kRcon, "", "status",
         false},
        {R"(Rcon: "rcon 1 pw ql_headshot "0"" from "1.2.3.4:5")", "rcon", LogAction::kRcon, "",
         "ql_headshot \"0\"", false},
        {R"(Rcon: "rcon 1 "pw"" from "1.2.3.4:5")", "rcon", LogAction::kRcon, "", "", false},
        {R"(Bad Rcon: "rcon 1 "pw" ql_headshot 0" from "1.2.3.4:5")", "rcon", LogAction::kNone, "",
         "", false},
        {R"(rcon from "1.2.3.4:5": command "ql_headshot 0; say "hi"")", "rcon", LogAction::kRcon,
         "", "ql_headshot 0; say \"hi\"", false},
        {R"(rcon from "1.2.3.4:5": Bad Password)", "rcon", LogAction::kNone, "", "", false},
        {R"(server cvars start)", "cvar", LogAction::kNone, "", "", false},
        {R"(server cvars end)", "cvar", LogAction::kNone, "", "", false},
        // A player named `a" = "b` is a player, not a cvar line.
        {R"("a" = "b<1><S><CT>" killed "c<2><S><T>" with "ak47")", "kill", LogAction::kKill,
         "a\" = \"b/1|c/2", "ak47", false},
        // A team switch whose token has no team field.
        {R"("Dean<9><STEAM_1:1:4>" switched from team <TERRORIST> to <CT>)", "team",
         LogAction::kTeam, "Dean/9", "CT", false},
        {R"("D<9>" switched from team <T> to <CT>)", nullptr, LogAction::kNone, "", "", false},
        // A user id of 10 digits (leading zeros too) reads; of 11 it does not.
        {R"("A<0000000001><S><CT>" entered the game)", "entered", LogAction::kNone, "A/1", "",
         false},
        {R"("A<00000000001><S><CT>" entered the game)", nullptr, LogAction::kNone, "", "", false},
        {R"(Log file closed)", "log_file", LogAction::kNone, "", "", false},
        // Tokens of three fields, a user id of letters or beyond 32 bits, no closing quote.
        {R"("A<1><S>" killed "B<2><S>" with "ak47")", nullptr, LogAction::kNone, "", "", false},
        {R"("A<x><S><CT>" entered the game)", nullptr, LogAction::kNone, "", "", false},
        {R"("A<4294967296><S><CT>" entered the game)", nullptr, LogAction::kNone, "", "", false},
        {R"("A<1><S><CT>" killed "B<2><S><T>" with "ak47)", nullptr, LogAction::kNone, "", "",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        const std::string text = kPrefix + c.body;  // the line's views point into it
        const LogLine line = host::ReadLogLine(text);
        // For a line that does not read, only the shape is checked. The other columns of such a
        // row are fillers.
        if (!c.kind) {
            EXPECT_EQ(line.shape, LogLineShape::kUnparsed);
            continue;
        }
        // A wrong shape ends the whole test here and not just this row, as the remaining fields
        // would tell nothing useful.
        ASSERT_EQ(line.shape, LogLineShape::kLogLine);
        EXPECT_EQ(line.time, "20:15:03");
        // Compares characters and not pointers, and a null kind counts as a mismatch instead of
        // being read.
        EXPECT_STREQ(line.kind, c.kind);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(Players(line), c.players);
        // The text belongs to the action: the weapon of a kill, the team joined, the map, the new
        // name or rcon's command.
        if (c.action != LogAction::kNone) {
            EXPECT_EQ(line.text, c.text);
        }
        // Checked for lines other than kills too, which have to leave it false.
        EXPECT_EQ(line.headshot, c.headshot);
    }
}

// What the engine itself writes about its players is told apart from other lines.
TEST(LogLine, TheEnginesOwnLinesAreMarked) {
    // The last row is chat whose message ends just like an engine line. Players choose what they
    // say, so it must not count as one. The rows on spawning, joining a team and attacking look
    // alike in form and are still not the engine's.
    const struct {
        const char* body;
        bool engine;
    } cases[] = {
        {R"("A<1><S><CT>" killed "B<2><S><T>" with "ak47")", true},
        {R"("A<1><S><CT>" committed suicide with "world")", true},
        {R"("A<1><S><CT>" connected, address "none")", true},
        {R"("A<1><S><CT>" entered the game)", true},
        {R"("A<1><S><CT>" STEAM USERID validated)", true},
        {R"("A<1><S><CT>" disconnected)", true},
        {R"("A<1><S><CT>" changed name to "B")", true},
        {R"("A<1><S><CT>" spawned as "soldier")", false},
        {R"("A<1><S><CT>" joined team "CT")", false},
        {R"("A<1><S><CT>" attacked "B<2><S><T>" with "ak47")", false},
        {R"("A<1><S><CT>" say "A<1><S><CT>" entered the game")", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        const std::string text = kPrefix + c.body;
        EXPECT_EQ(host::ReadLogLine(text).engine_line, c.engine);
    }
}

// Three outcomes are told apart. Text that does not start with "L" and a blank is no log line, as
// with "Loading map" or a line with a blank before the L. Text that starts so but breaks off or
// has a wrong character in the time is unparsed. A complete prefix followed by a readable body is
// a log line.
TEST(LogLine, ThePrefixIsCheckedDigitByDigit) {
    // The row that ends right after the last colon shows that a prefix with no body is not enough.
    const struct {
        const char* text;
        LogLineShape shape;
    } cases[] = {
        {"L 12/21/2026 - 20:15:03: Log file closed", LogLineShape::kLogLine},
        {"L 12/21/2026 - 20:15:0x: Log file closed", LogLineShape::kUnparsed},
        {"L 12/21/2026 - 20:15:03 Log file closed", LogLineShape::kUnparsed},
        {"L 1", LogLineShape::kUnparsed},
        {"L 12/21/2026 - 20:15:03:", LogLineShape::kUnparsed},
        {" L 12/21/2026 - 20:15:03: Log file closed", LogLineShape::kNotLog},
        {"map de_dust2", LogLineShape::kNotLog},
        {"", LogLineShape::kNotLog},
        {"Loading map \"x\"", LogLineShape::kNotLog},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(host::ReadLogLine(c.text).shape, c.shape);
    }
}

// 64 KiB lines built to make a backtracking reader try every split: each reads at once.
TEST(LogLine, HostileLinesOfTheLongestLengthReadInOnePass) {
    // 64 * 1024 is 65536 bytes, and the prefix counts towards it.
    const size_t most = 64 * 1024;
    // Repeats unit between start and end while the whole still fits. The result falls short of the
    // limit by less than one unit: the 11 bytes of the first unit below give a line of 65526 to
    // 65536 bytes.
    auto fill = [&](const std::string& start, const std::string& unit, const std::string& end) {
        std::string line = kPrefix + start;
        while (line.size() + unit.size() + end.size() <= most) line += unit;
        return line + end;
    };
    const std::string kill_tail = R"(<1><S><>" killed "v<2><S><>" with "x")";
    // Kept in a named string because the player names checked below are views into it. The later
    // calls pass a temporary, which lives until the end of the statement, and read nothing from
    // the result after that.
    const std::string kill_line = fill("\"", ">\" killed \"", kill_tail);
    const LogLine kills = host::ReadLogLine(kill_line);
    EXPECT_EQ(kills.action, LogAction::kKill);
    // The victim is v although " killed " occurs thousands of times before it, so the split was
    // made at the last one.
    EXPECT_EQ(kills.players[1].name, "v");
    // Each repeat opens a bracket as a position would and does not close it. The line still reads
    // as one player doing something unknown.
    EXPECT_STREQ(host::ReadLogLine(fill("\"", "<1><S><>\" [", "")).kind, "player");
    // Every repeat looks like a finished player token followed by a new say, and the line has to
    // come out as chat all the same.
    EXPECT_STREQ(host::ReadLogLine(fill("\"", "a<1><b><c>\" say \"", "\"")).kind, "chat");
    // After the verb come only groups in parentheses and no victim, so there is no kill to read
    // and the line is unparsed.
    EXPECT_EQ(host::ReadLogLine(fill("\"x<1><S><>\" killed \"", " (a \"b\")", "")).shape,
              LogLineShape::kUnparsed);
    // Here the tokens repeat without a name or a quote of their own between them, and a killer and
    // a victim must still be found.
    EXPECT_EQ(host::ReadLogLine(fill("\"", "\" killed \"<1><S><>", "\" with \"x\"")).action,
              LogAction::kKill);
    // Tokens without end after a verb; tails whose opening quote never comes (the first one
    // takes the team's quote: a player named `x" triggered`).
    EXPECT_EQ(host::ReadLogLine(fill("\"a<1><S><>\" x", " \"b<2><S><>\"", "")).player_count,
              LogLine::kMostPlayers);
    EXPECT_EQ(host::ReadLogLine(fill("Team \"x\" triggered", "<3><S><>\"", "")).player_count, 1);
}

// AppendCommandText and SplitLine have to be inverses for words that can be written. This matters
// because a name may hold blanks, semicolons or slashes that mean something to the console.
TEST(CommandText, ReadsBackAsTheSameWordsOrSaysItCannot) {
    // The words that test the quoting are the empty name, which would vanish if written bare, and
    // the ones holding a semicolon, "//" or a tab, which would otherwise split the command, begin
    // a comment or part the word.
    const std::vector<std::vector<std::string>> exact = {
        {"connect", "1", "2", "Alice"},
        {"connect", "1", "2", ""},
        {"connect", "1", "2", "a b; c // d\te"},
        {"rename", "3", "<3>/x/;"},
        {"kill", "2", "3", "headshot", "weapon=a b"},
    };
    for (const auto& words : exact) {
        // A new string for each row, since the text is appended to whatever is there already.
        std::string text;
        EXPECT_TRUE(host::AppendCommandText(words, text)) << text;
        const auto commands = host::SplitLine(text);
        // More than one command would mean that a semicolon inside a word had split the line. It
        // is an ASSERT because the next check reads the first command.
        ASSERT_EQ(commands.size(), 1u) << text;
        EXPECT_EQ(commands[0].words, words) << text;
    }
    std::string text;
    // A double quote cannot stand inside a quoted word, so false says that the text will not read
    // back as the same words.
    EXPECT_FALSE(host::AppendCommandText({"connect", "1", "2", "Bob\" killed \"Eve"}, text));
    // The text is written even so, with each double quote turned into a single one. The name then
    // stays one word and cannot end its quotes early, and the words that need no quotes stay bare.
    EXPECT_EQ(text, "connect 1 2 \"Bob' killed 'Eve\"");
}

}  // namespace
