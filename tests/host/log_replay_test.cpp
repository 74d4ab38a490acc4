// quellor-host --log run as a process on small logs written from the log grammar: what every
// client hears and sees, which slot each player takes, and what the replay reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sstream>

#include "host/server/log/log_line.h"
#include "tests/host/named_killers.h"
#include "tests/host/run_host.h"

namespace {

using nlohmann::json;

// The date is fixed and only the time varies: Line("20:00:01", "x") gives "L 12/21/2026 -
// 20:00:01: x" and a line end. Because the line end is built in, a log is made by adding strings,
// and a body's place in that sum is the line number the records report for it.
std::string Line(const char* time, const std::string& body) {
    return "L 12/21/2026 - " + std::string(time) + ": " + body + "\n";
}

// A player token; a person of their own (a Steam ID of the user id) unless authid says.
std::string Player(const std::string& name, int userid, std::string authid = "",
                   const char* team = "CT") {
    // An empty authid stands for "derive it": user id 2 gives STEAM_0:1:2, so two tokens with
    // different user ids are two people unless the caller passes an ID. Bots have to pass "BOT",
    // and a token with an empty ID field cannot be built here.
    if (authid.empty()) authid = "STEAM_0:1:" + std::to_string(userid);
    return "\"" + name + "<" + std::to_string(userid) + "><" + authid + "><" + team + ">\"";
}

// killer and victim are finished tokens from Player, quotes included, and go in as they are. The
// headshot property comes last, so a caller can append more properties to the result, as the case
// with " (headshot penetrated)" does.
std::string Kill(const std::string& killer, const std::string& victim, bool headshot = false,
                 const char* weapon = "ak47") {
    return killer + " killed " + victim + " with \"" + weapon + "\"" +
           (headshot ? " (headshot)" : "");
}

const std::string kRound = "World triggered \"Round_Start\"";

// Replays log from a file called name (each test has its own: the tests run side by side).
HostRun Replay(const std::string& name, const std::string& log,
               std::vector<std::string> args = {}) {
    // The fixed options go in front, so a case's own options follow the log's path, as in --json
    // --log PATH --max-clients 2. PATH has to stay directly behind --log.
    args.insert(args.begin(), {"--json", "--log", TemporaryScript(name, log)});
    return RunHost(args);
}

// What each log line made clients hear and see, once per line and announcement: "LINE
// title" for HUD messages, "LINE sound" for sounds (the file's name without folder and
// ending), in order.
std::vector<std::string> Announced(const HostRun& run) {
    // Works as a small state machine over the records: a log record sets the current line, and the
    // HUD and command records after it are booked to that line until the next log record. It
    // therefore depends on a log record coming before what it causes, which
    // LineEndsMarksAndOtherOutputChangeNothing checks.
    std::vector<std::string> announced;
    // Anything announced before the first log record would show up as "? ...", which no expected
    // list holds, so it fails the comparison instead of being booked to a line.
    std::string line = "?";
    for (const json& record : run.Records()) {
        std::string item;
        if (record["type"] == "log") line = std::to_string(record["line"].get<int>());
        if (record["type"] == "hud") item = record["title"];
        if (record["type"] == "command") {
            item = record["text"];
            const size_t slash = item.rfind('/');
            const size_t dot = item.rfind('.');
            // The cut needs a slash and a dot behind it: a text ending in "a/headshot.wav" becomes
            // "headshot". Other commands stay whole, so an unexpected one is visible in the
            // failure message.
            if (slash != std::string::npos && dot > slash)
                item = item.substr(slash + 1, dot - slash - 1);
        }
        if (item.empty()) continue;
        item = line + " " + item;
        // Each receiving client has a record of its own, so a sound to four clients would be
        // listed four times. The line number is already part of the item, so the same sound on two
        // log lines, such as "4 multikill" and "8 multikill", stays two entries.
        if (std::find(announced.begin(), announced.end(), item) == announced.end()) {
            announced.push_back(item);
        }
    }
    return announced;
}

// The commands the log lines became, "LINE TIME COMMANDS".
std::vector<std::string> Commands(const HostRun& run) {
    std::vector<std::string> commands;
    for (const json& record : run.OfType("log")) {
        commands.push_back(std::to_string(record["line"].get<int>()) + " " +
                           record["time"].get<std::string>() + " " +
                           record["command"].get<std::string>());
    }
    return commands;
}

// The slot and user id of each client that received the last HUD message.
std::vector<std::pair<int, int>> LastRecipients(const HostRun& run) {
    std::vector<std::pair<int, int>> recipients;
    std::string title;
    for (const json& record : run.OfType("hud")) {
        // One message to many clients is a run of records with the same title, so a new title
        // starts a new list and the list left at the end belongs to the last message. Two equal
        // titles in a row would be joined into one list. Without a HUD message the result is
        // empty.
        if (record["title"] != title) recipients.clear();
        title = record["title"];
        recipients.emplace_back(record["slot"], record["userid"]);
    }
    return recipients;
}

// Alice and Carol are people, Bob and Dave are bots. Both bots carry the ID "BOT", so only name
// and user id tell them apart. Constants of one file are initialized in the order they are
// written, so these have to stand above kEvening, which is built from them.
const std::string kAlice = Player("Alice", 2);
const std::string kBob = Player("Bob", 3, "BOT", "TERRORIST");
const std::string kCarol = Player("Carol", 4);
const std::string kDave = Player("Dave", 5, "BOT", "TERRORIST");

// One log and what its replay must give. args are added to the options Replay sets, announced is
// compared in full and in order, and check holds what only this case asks; it may be left empty,
// since the loops test it before the call.
struct Case {
    const char* what;
    std::string log;
    std::vector<std::string> args;
    std::vector<std::string> announced;
    std::function<void(const HostRun&)> check;
};

TEST(LogReplay, SmallLogsPlayAsTheirCommands) {
    // Far longer than the 127 bytes a title may have, so the headshot title for this victim has to
    // be cut inside the name.
    const std::string long_name(300, 'n');
    const Case cases[] = {
        {"a log that starts mid-map: a level starts, each player connects at the first line "
         "that names them, lowest slot first",
         Line("20:00:01", Kill(kAlice, kBob, true)) + Line("20:00:02", Kill(kCarol, kAlice)),
         {},
         {"1 headshot", "1 [QL] Bob got pwned by Alice"},
         [](const HostRun& run) {
             // connect takes slot and then user id, while kill takes user ids only: "connect 1 2
             // Alice" puts user id 2 into slot 1, and "kill 2 3" is Alice killing Bob. No line
             // names a map, so the first one has to start the level "unknown" before anyone can
             // connect.
             EXPECT_EQ(Commands(run),
                       (std::vector<std::string>{
                           "1 20:00:01 map unknown 64; connect 1 2 Alice STEAM_0:1:2; connect 2 3 "
                           "Bob BOT; kill 2 3 headshot weapon=ak47",
                           "2 20:00:02 connect 3 4 Carol STEAM_0:1:4; kill 4 2 weapon=ak47"}));
         }},
        {"names hold quotes, angle brackets, \" killed \", UTF-8 and 300 bytes",
         Line("20:00:00", kRound) + Line("20:00:00", Kill(kAlice, kBob)) +
             Line("20:00:01",
                  Kill(Player("Bob\" killed \"Eve", 6), Player("x\" killed \"y", 7), true)) +
             Line("20:00:02",
                  Kill(Player("<Zo\xC3\xAB \xE2\x98\x83>", 8), Player(long_name, 9), true)),
         {},
         {"2 firstblood", "3 headshot", "3 [QL] x\" killed \"y got pwned by Bob\" killed \"Eve",
          "4 headshot",
          // The plug-in cuts a title at 127 bytes.
          ("4 [QL] <Zo\xC3\xAB \xE2\x98\x83> killed " + long_name).substr(0, 2 + 127)},
         [](const HostRun& run) {
             // Three kill lines bring two new players each, so they fill slots 1 to 6 and the last
             // message goes to six clients. The victim of the last line, user id 9, is named
             // second and takes slot 6.
             const std::vector<std::pair<int, int>> recipients = LastRecipients(run);
             ASSERT_EQ(recipients.size(), 6u);
             EXPECT_EQ(recipients.back(), std::make_pair(6, 9));
             // The console language cannot write the double quote: the command text says '.
             EXPECT_EQ(Commands(run).at(2),
                       "3 20:00:01 connect 3 6 \"Bob' killed 'Eve\" STEAM_0:1:6; connect 4 7 "
                       "\"x' killed 'y\" STEAM_0:1:7; kill 6 7 headshot weapon=ak47");
         }},
        {"a rejoin under a new user id takes the lowest free slot; leaving unconnected does "
         "nothing",
         Line("20:00:01", kAlice + " entered the game") +
             Line("20:00:02", kBob + " entered the game") +
             Line("20:00:03", kAlice + " disconnected (reason \"timed out\")") +
             Line("20:00:04", kAlice + " disconnected") +
             Line("20:00:05", Player("Alice", 12) + " connected, address \"10.0.0.2:27005\"") +
             Line("20:00:06", kRound),
         {},
         {"6 prepare", "6 [QL] PREPARE TO FIGHT !!! Round 1"},
         [](const HostRun& run) {
             EXPECT_EQ(
                 Commands(run),
                 (std::vector<std::string>{
                     "1 20:00:01 map unknown 64; connect 1 2 Alice STEAM_0:1:2",
                     "2 20:00:02 connect 2 3 Bob BOT", "3 20:00:03 disconnect 1",
                     "5 20:00:05 connect 1 12 Alice STEAM_0:1:12", "6 20:00:06 round_start"}));
             EXPECT_EQ(LastRecipients(run), (std::vector<std::pair<int, int>>{{1, 12}, {2, 3}}));
         }},
        {"a rename in the middle of a streak: the streak goes on under the new name",
         Line("20:00:01", kRound) + Line("20:00:02", Kill(kAlice, kBob)) +
             Line("20:00:03", Kill(kAlice, kCarol)) +
             Line("20:00:04", kAlice + " changed name to \"Ally\"") +
             Line("20:00:05", Kill(Player("Ally", 2), kDave)),
         {},
         {"2 firstblood", "5 multikill", "5 [QL] Ally : MULTI-KILL"},
         [](const HostRun& run) { EXPECT_EQ(Commands(run).at(3), "4 20:00:04 rename 1 Ally"); }},
        {"a team kill counts, a suicide ends the streak",
         Line("20:00:01", kRound) + Line("20:00:02", Kill(kAlice, kBob)) +
             Line("20:00:03", Kill(kAlice, kCarol)) + Line("20:00:04", Kill(kAlice, kDave)) +
             Line("20:00:05", kAlice + " committed suicide with \"world\"") +
             Line("20:00:06", Kill(kAlice, kBob)) + Line("20:00:07", Kill(kAlice, kCarol)) +
             Line("20:00:08", Kill(kAlice, kDave)),
         {},
         // The suicide is a death with Alice as the attacker too: it ends her streak and adds
         // nothing to it, so her third kill after it is the MULTI-KILL.
         {"2 firstblood", "4 multikill", "4 [QL] Alice : MULTI-KILL", "8 multikill",
          "8 [QL] Alice : MULTI-KILL"},
         [](const HostRun& run) {
             EXPECT_EQ(Commands(run).at(4), "5 20:00:05 kill 2 2 weapon=world");
         }},
        {"a map change in the middle of a streak ends it; people keep their slots, bots leave and "
         "come back where the new level names them",
         Line("20:00:01", kRound) + Line("20:00:02", Kill(kAlice, kBob)) +
             Line("20:00:03", Kill(kAlice, kCarol)) + Line("20:00:04", "Loading map \"de_two\"") +
             Line("20:00:05", "\"sv_gravity\" = \"800\"") +
             Line("20:00:06", "Started map \"de_two\" (CRC \"1\")") +
             Line("20:00:07", Kill(kAlice, kDave)) + Line("20:00:08", "Started map \"de_three\"") +
             Line("20:00:09", Kill(kAlice, kBob)) + Line("20:00:10", Kill(kAlice, kCarol)) +
             Line("20:00:11", Kill(kAlice, kDave)),
         {},
         {"2 firstblood", "11 multikill", "11 [QL] Alice : MULTI-KILL"},
         [](const HostRun& run) {
             // Loading map is the level change; Started map of the same map is no other.
             EXPECT_EQ(Commands(run).at(3), "4 20:00:04 disconnect 2; map de_two 64");
             EXPECT_EQ(Commands(run).at(4),
                       "7 20:00:07 connect 2 5 Dave BOT; kill 2 5 weapon=ak47");
             EXPECT_EQ(Commands(run).at(5), "8 20:00:08 disconnect 2; map de_three 64");
             // After the second level change Bob returns to slot 2, Carol never left slot 3, and
             // Dave finds only slot 4 free. No round starts on the later levels, which is why no
             // further first blood is expected.
             EXPECT_EQ(LastRecipients(run),
                       (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {3, 4}, {4, 5}}));
         }},
        {"more players than slots: the player seen longest ago gives up the slot, warned of "
         "once; players of one line keep theirs",
         Line("20:00:01", kRound) + Line("20:00:02", Kill(kAlice, kBob)) +
             Line("20:00:03", Kill(kCarol, kAlice, true)) + Line("20:00:04", Kill(kAlice, kBob)) +
             Line("20:00:05", Kill(kAlice, kCarol)) + Line("20:00:06", Kill(kAlice, kBob)),
         {"--max-clients", "2"},
         {"2 firstblood", "3 headshot", "3 [QL] Alice got pwned by Carol", "6 multikill",
          "6 [QL] Alice : MULTI-KILL"},
         [](const HostRun& run) {
             EXPECT_EQ(Commands(run).at(2),
                       "3 20:00:03 disconnect 2; connect 2 4 Carol STEAM_0:1:4; kill 4 2 "
                       "headshot weapon=ak47");
             const std::vector<json> warnings = run.OfType("warning");
             ASSERT_EQ(warnings.size(), 2u);
             EXPECT_EQ(warnings[0]["line"], 3);
             EXPECT_EQ(warnings[0]["text"],
                       "no free client slot: \"Bob\" (user id 3), seen longest ago, gives up "
                       "slot 2 to \"Carol\" (user id 4)");
             // Carol gives way to Bob at line 4, Bob to Carol at 5 again: each warned once.
             EXPECT_EQ(warnings[1]["line"], 4);
             EXPECT_EQ(LastRecipients(run), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));
         }},
        {"players first named by lines of no consequence connect there, left to right; a "
         "Started map without Loading map is a level change; positions and properties on kill "
         "lines",
         Line("20:00:01", Player("Zed", 20) + " purchased \"m4a1\"") +
             Line("20:00:02", Player("Yan", 21) + " attacked " + Player("Xu", 22, "BOT", "T") +
                                  " with \"glock\" (damage \"5\")") +
             Line("20:00:03", "Team \"Red\" triggered \"pointcaptured\" (cp \"0\") (player1 " +
                                  Player("Wu", 23, "[U:1:3]", "Red") + ") (position1 \"1 2 3\")") +
             Line("20:00:04", "Started map \"de_two\" (CRC \"1\")") + Line("20:00:05", kRound) +
             Line("20:00:06", Player("q>", 24, "BOT", "") + " [1 2 3] killed " + Player("Zed", 20) +
                                  " [4 5 6] with \"awp\" (penetrated) (headshot)") +
             Line("20:00:07",
                  Kill(Player("q>", 24, "BOT", ""), Player("Yan", 21)) + " (headshot penetrated)") +
             Line("20:00:08", Kill(Player("q>", 24, "BOT", ""), Player("Xu", 22, "BOT", "T")) +
                                  " (customkill \"headshot\") (attacker_position \"1 2 3\")"),
         {},
         {"5 prepare", "5 [QL] PREPARE TO FIGHT !!! Round 1", "6 firstblood", "8 headshot",
          "8 [QL] Xu got pwned by q>", "8 multikill", "8 [QL] q> : MULTI-KILL"},
         [](const HostRun& run) {
             EXPECT_EQ(Commands(run),
                       (std::vector<std::string>{
                           "1 20:00:01 map unknown 64; connect 1 20 Zed STEAM_0:1:20",
                           "2 20:00:02 connect 2 21 Yan STEAM_0:1:21; connect 3 22 Xu BOT",
                           "3 20:00:03 connect 4 23 Wu [U:1:3]",
                           "4 20:00:04 disconnect 3; map de_two 64", "5 20:00:05 round_start",
                           "6 20:00:06 connect 3 24 q> BOT; kill 24 20 headshot weapon=awp",
                           "7 20:00:07 kill 24 21 weapon=ak47",
                           "8 20:00:08 connect 5 22 Xu BOT; kill 24 22 headshot weapon=ak47"}));
             // Xu lost slot 3 to q> across the level change and comes back in slot 5, the lowest
             // one free, with the old user id 22. The people Zed, Yan and Wu are where they first
             // connected.
             EXPECT_EQ(LastRecipients(run), (std::vector<std::pair<int, int>>{
                                                {1, 20}, {2, 21}, {3, 24}, {4, 23}, {5, 22}}));
         }},
        {"a kill of a non-player is no death; the server is no client",
         Line("20:00:01", kRound) +
             Line("20:00:02", kAlice + " killed other \"chicken<57>\" with \"knife\"") +
             Line("20:00:03", "\"Console<0><Console><Console>\" say \"hello\"") +
             Line("20:00:04", Kill(kAlice, kBob)),
         {},
         {"4 firstblood"},
         [](const HostRun& run) {
             // The line names Alice, so it connects her, but no kill command follows the connect.
             // That is why the later kill of Bob is still the first blood of the round.
             EXPECT_EQ(Commands(run).at(1), "2 20:00:02 connect 1 2 Alice STEAM_0:1:2");
             // The round, the chicken line and the kill ran commands. The Console line has no
             // entry, so the server's own token took no slot.
             EXPECT_EQ(Commands(run).size(), 3u);
         }},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter gives each case a file of its own, and the prefix "small-" keeps these apart
        // from the "people-" files of the other table, since tests may run at the same time.
        const HostRun run = Replay("small-" + std::to_string(++number) + ".log", c.log, c.args);
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_TRUE(run.OfType("error").empty());
        EXPECT_EQ(Announced(run), c.announced);
        if (c.check) c.check(run);
    }
}

// Every HUD message a kill line set off names the players of that line: a streak message
// its killer, a headshot message its victim; and none names "(unknown)".
void ExpectNamesOfTheirLines(const HostRun& run, const std::string& log) {
    std::vector<std::string> lines;
    // A last line without a line end is taken too: find gives npos, substr then runs to the end of
    // the log, and at is set to the size to stop the loop. A line end at the very end adds no
    // empty line.
    for (size_t at = 0; at < log.size();) {
        const size_t end = log.find('\n', at);
        lines.push_back(log.substr(at, end - at));
        at = end == std::string::npos ? log.size() : end + 1;
    }
    // line and text keep their values from one record to the next, because HUD records carry no
    // kill of their own to compare with: they are judged by the log record last seen before them.
    host::LogLine line;
    std::string text;
    for (const json& record : run.Records()) {
        if (record["type"] == "log") {
            // Records count lines from 1 and the vector from 0. A number outside the log makes
            // at() throw, which fails the test instead of reading past the end.
            text = lines.at(record["line"].get<size_t>() - 1);
            line = host::ReadLogLine(text);
        }
        // Messages of other lines are passed over; the round's PREPARE TO FIGHT title, for
        // example, names no player.
        if (record["type"] != "hud" || line.action != host::LogAction::kKill) continue;
        const std::string title = record["title"];
        SCOPED_TRACE(text + " -> " + title);
        EXPECT_EQ(title.find("(unknown)"), std::string::npos);
        // Only a streak title holds " : ", and the name stands between the five characters "[QL] "
        // and that mark. In "[QL] Alice : MULTI-KILL" the mark is at 10, so substr(5, 5) is
        // "Alice". Player names in logs checked here must not contain " : ", or a headshot title
        // would be read as a streak.
        const size_t streak = title.find(" : ");
        if (streak != std::string::npos) {
            EXPECT_EQ(title.substr(5, streak - 5), AsRecorded(line.players[0].name));
        } else {
            // A headshot title has several wordings, "A killed B" and "B got pwned by A" among
            // them, so the victim's name is looked for anywhere in it and not at a fixed place.
            EXPECT_NE(title.find(AsRecorded(line.players[1].name)), std::string::npos);
        }
    }
}

// Gives the bodies one second each from 20:00:00 on, so log line N is stamped N - 1 seconds past
// the hour: an expected "9 20:00:08" is the ninth body. Inserting a body shifts the line numbers
// and times of the expectations after it.
std::string Lines(std::initializer_list<std::string> bodies) {
    std::string log;
    int second = 0;
    for (const std::string& body : bodies) {
        char time[16];
        // The minutes are split off so that a log of more than 60 lines keeps valid times: second
        // 75 gives 20:01:15.
        std::snprintf(time, sizeof time, "20:%02d:%02d", second / 60, second % 60);
        log += Line(time, body);
        ++second;
    }
    return log;
}

std::string Entered(const std::string& player) { return player + " entered the game"; }

TEST(LogReplay, PlayersAreKnownAsTheServerKnowsThem) {
    // The ids clash on purpose: Alice and Eve both have user id 2, and Bob, Bot and Zed all have
    // 3, so a replay that went by user id alone would mix them up. new_bot and new_bot2 are the
    // other way round: known names under new user ids.
    const std::string alice = Player("Alice", 2, "STEAM_0:1:100");
    const std::string bob = Player("Bob", 3, "STEAM_0:0:200");
    const std::string bot = Player("Bot", 3, "BOT", "Red");
    const std::string bot2 = Player("Bot2", 4, "BOT", "Blue");
    const std::string new_bot = Player("Bot", 5, "BOT", "Red");
    const std::string new_bot2 = Player("Bot2", 6, "BOT", "Blue");
    const std::string eve = Player("Eve", 2, "STEAM_0:1:300");
    const std::string zed = Player("Zed", 3, "STEAM_0:0:400");
    const std::string loading = "Loading map \"cp_two\"";
    const Case cases[] = {
        {"bots replaced at a level change with new user ids and no disconnected line: the old "
         "ones leave, the new ones take their slots",
         Lines({"Loading map \"cp_one\"", Entered(alice), Entered(bot), Entered(bot2), kRound,
                Kill(alice, bot), Kill(alice, bot2), Kill(alice, bot), loading,
                "Log file started (file \"x\")", Entered(new_bot), Entered(new_bot2), kRound,
                Kill(new_bot, alice), Kill(new_bot, new_bot2), Kill(new_bot, alice)}),
         {},
         {"5 prepare", "5 [QL] PREPARE TO FIGHT !!! Round 1", "6 firstblood", "8 multikill",
          "8 [QL] Alice : MULTI-KILL", "13 prepare", "13 [QL] PREPARE TO FIGHT !!! Round 2",
          "14 firstblood", "16 multikill", "16 [QL] Bot : MULTI-KILL"},
         [](const HostRun& run) {
             // Both bots leave with the level change itself, since no disconnected line comes for
             // them. Alice is not in the list of those leaving and stays in slot 1.
             EXPECT_EQ(Commands(run).at(8), "9 20:00:08 disconnect 2; disconnect 3; map cp_two 64");
             EXPECT_EQ(Commands(run).at(9), "11 20:00:10 connect 2 5 Bot BOT");
             EXPECT_EQ(LastRecipients(run),
                       (std::vector<std::pair<int, int>>{{1, 2}, {2, 5}, {3, 6}}));
             // People: Alice and the two bots, known by name.
             EXPECT_EQ(run.OfType("log_summary").at(0)["players"], 3);
         }},
        {"a bot the server keeps at a level change connects again under its own user id: "
         "no restart, the people stay",
         Lines({"Loading map \"cp_one\"", Entered(alice),
                Player("Bot", 3, "BOT", "") + " connected, address \"none\"", kRound,
                Kill(alice, bot), loading,
                Player("Bot", 3, "BOT", "") + " connected, address \"none\"", kRound,
                Kill(alice, bot), Kill(alice, bot), Kill(alice, bot)}),
         {},
         {"4 prepare", "4 [QL] PREPARE TO FIGHT !!! Round 1", "5 firstblood", "8 prepare",
          "8 [QL] PREPARE TO FIGHT !!! Round 2", "9 firstblood", "11 multikill",
          "11 [QL] Alice : MULTI-KILL"},
         [](const HostRun& run) {
             EXPECT_EQ(Commands(run).at(5), "6 20:00:05 disconnect 2; map cp_two 64");
             EXPECT_EQ(Commands(run).at(6), "7 20:00:06 connect 2 3 Bot BOT");
             EXPECT_EQ(LastRecipients(run), (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}}));
         }},
        {"a restart whose first bot has the name and user id of a bot of an earlier level is "
         "a restart",
         Lines({"Loading map \"cp_one\"", Entered(alice),
                Player("Bot", 3, "BOT", "") + " connected, address \"none\"", kRound,
                Kill(alice, bot), loading, Entered(new_bot), Kill(alice, new_bot),
                "Loading map \"cp_one\"",
                Player("Bot", 3, "BOT", "") + " connected, address \"none\"", kRound,
                Kill(eve, bot), Kill(eve, bot), Kill(eve, bot)}),
         {},
         {"4 prepare", "4 [QL] PREPARE TO FIGHT !!! Round 1", "5 firstblood", "11 prepare",
          "11 [QL] PREPARE TO FIGHT !!! Round 2", "12 firstblood", "14 multikill",
          "14 [QL] Eve : MULTI-KILL"},
         [](const HostRun& run) {
             EXPECT_EQ(Commands(run).at(9), "10 20:00:09 disconnect 1; connect 1 3 Bot BOT");
             EXPECT_EQ(LastRecipients(run), (std::vector<std::pair<int, int>>{{1, 3}, {2, 2}}));
         }},
        {"a restart: no closed log, user ids from 2 again, held by other people",
         Lines({"Loading map \"cp_one\"", Entered(alice), Entered(bob), kRound, Kill(alice, bob),
                "Log file started (file \"y\")", loading,
                Player("Eve", 2, "STEAM_ID_PENDING", "") + " connected, address \"192.0.2.5:1\"",
                Entered(eve), Entered(zed), kRound, Kill(zed, eve), Kill(zed, eve),
                Kill(zed, eve)}),
         {},
         {"4 prepare", "4 [QL] PREPARE TO FIGHT !!! Round 1", "5 firstblood", "11 prepare",
          "11 [QL] PREPARE TO FIGHT !!! Round 2", "12 firstblood", "14 multikill",
          "14 [QL] Zed : MULTI-KILL"},
         [](const HostRun& run) {
             EXPECT_EQ(Commands(run).at(6),
                       "8 20:00:07 disconnect 1; disconnect 2; connect 1 2 Eve STEAM_ID_PENDING");
             // Eve's Steam ID comes with her validation: she is the one who connected.
             EXPECT_EQ(Commands(run).at(7), "10 20:00:09 connect 2 3 Zed STEAM_0:0:400");
             // Alice, Bob, Eve and Zed. Eve appears first with a pending ID and then with her
             // Steam ID and must be counted once.
             EXPECT_EQ(run.OfType("log_summary").at(0)["players"], 4);
         }},
        {"an add-on's line with another player's user id and a player's own Steam ID, and one "
         "with a client index, rename and connect nobody",
         Lines({Entered(alice), Entered(bob),
                Player("Alice", 3, "STEAM_0:1:100", "Red") + " spawned as \"soldier\"",
                Player("Carol", 1, "STEAM_0:1:500", "Red") + " spawned as \"medic\"", kRound,
                Kill(bob, alice), Kill(bob, alice), Kill(bob, alice),
                Entered(Player("Carol", 9, "STEAM_0:1:500")), Kill(alice, bob)}),
         {},
         {"5 prepare", "5 [QL] PREPARE TO FIGHT !!! Round 1", "6 firstblood", "8 multikill",
          "8 [QL] Bob : MULTI-KILL"},
         [](const HostRun& run) {
             EXPECT_EQ(Commands(run),
                       (std::vector<std::string>{
                           "1 20:00:00 map unknown 64; connect 1 2 Alice STEAM_0:1:100",
                           "2 20:00:01 connect 2 3 Bob STEAM_0:0:200", "5 20:00:04 round_start",
                           "6 20:00:05 kill 3 2 weapon=ak47", "7 20:00:06 kill 3 2 weapon=ak47",
                           "8 20:00:07 kill 3 2 weapon=ak47",
                           "9 20:00:08 connect 3 9 Carol STEAM_0:1:500",
                           "10 20:00:09 kill 2 3 weapon=ak47"}));
             EXPECT_EQ(run.OfType("log_summary").at(0)["players"], 3);
         }},
        {"one person in both Steam ID forms and either universe; the engine's name is the "
         "player's name",
         Lines({Entered(alice), Entered(bob), kRound, Kill(Player("Alice", 2, "[U:1:201]"), bob),
                Kill(Player("Ally", 2, "STEAM_1:1:100"), bob),
                Player("Alice", 7, "[U:1:201]", "Red") + " spawned as \"scout\"",
                Kill(Player("Ally", 2, "[U:1:201]"), bob)}),
         {},
         {"3 prepare", "3 [QL] PREPARE TO FIGHT !!! Round 1", "4 firstblood", "7 multikill",
          "7 [QL] Ally : MULTI-KILL"},
         [](const HostRun& run) {
             EXPECT_EQ(Commands(run).at(4), "5 20:00:04 rename 1 Ally; kill 2 3 weapon=ak47");
             // Seven log lines, six entries: the spawned line with user id 7 did nothing, so it
             // neither connected a second Alice nor took the name Ally away again.
             EXPECT_EQ(Commands(run).size(), 6u);
             EXPECT_EQ(run.OfType("log_summary").at(0)["players"], 2);
         }},
        {"a full server: the players of a new level get the slots of those seen longest ago",
         Lines({"Loading map \"cp_one\"", Entered(alice), Entered(bob), Entered(Player("Carol", 4)),
                kRound, Kill(alice, bob), loading, Entered(Player("Dave", 5)),
                Entered(Player("Finn", 6)), kRound, Kill(Player("Dave", 5), Player("Finn", 6)),
                Kill(Player("Dave", 5), Player("Finn", 6)),
                Kill(Player("Dave", 5), Player("Finn", 6))}),
         {"--max-clients", "3"},
         {"5 prepare", "5 [QL] PREPARE TO FIGHT !!! Round 1", "6 firstblood", "10 prepare",
          "10 [QL] PREPARE TO FIGHT !!! Round 2", "11 firstblood", "13 multikill",
          "13 [QL] Dave : MULTI-KILL"},
         [](const HostRun& run) {
             const std::vector<json> warnings = run.OfType("warning");
             ASSERT_EQ(warnings.size(), 2u);
             EXPECT_EQ(warnings[0]["text"],
                       "no free client slot: \"Carol\" (user id 4), seen longest ago, gives up "
                       "slot 3 to \"Dave\" (user id 5)");
             // Finn has Alice's old slot 1 and Dave has Carol's slot 3. Bob was not needed to make
             // room and is still in slot 2, also on the new level.
             EXPECT_EQ(LastRecipients(run),
                       (std::vector<std::pair<int, int>>{{1, 6}, {2, 3}, {3, 5}}));
         }},
        {"a person who reconnects under a new user id before the old one's leave is logged "
         "keeps the new one",
         Lines({Entered(alice), Entered(bob), kRound,
                Player("Alice", 8, "STEAM_ID_PENDING", "") + " connected, address \"192.0.2.1:2\"",
                Entered(Player("Alice", 8, "STEAM_0:1:100")),
                alice + " disconnected (reason \"timed out\")",
                Kill(Player("Alice", 8, "STEAM_0:1:100"), bob),
                Kill(Player("Alice", 8, "STEAM_0:1:100"), bob),
                Kill(Player("Alice", 8, "STEAM_0:1:100"), bob)}),
         {},
         {"3 prepare", "3 [QL] PREPARE TO FIGHT !!! Round 1", "7 firstblood", "9 multikill",
          "9 [QL] Alice : MULTI-KILL"},
         [](const HostRun& run) {
             // With a pending ID nothing yet ties user id 8 to Alice, so it gets a slot of its own
             // while the old connection still holds slot 1.
             EXPECT_EQ(Commands(run).at(3), "4 20:00:03 connect 3 8 Alice STEAM_ID_PENDING");
             EXPECT_EQ(Commands(run).at(4), "5 20:00:04 disconnect 1");
             EXPECT_EQ(Commands(run).at(5), "7 20:00:06 kill 8 3 weapon=ak47");
             EXPECT_EQ(LastRecipients(run), (std::vector<std::pair<int, int>>{{2, 3}, {3, 8}}));
         }},
        {"a team switch of three fields connects the player and sets the team; a team of no "
         "known name does nothing",
         Lines({"\"Dean<9><STEAM_1:1:4>\" switched from team <TERRORIST> to <CT>",
                "\"Dean<9><STEAM_1:1:4>\" switched from team <CT> to <TERRORIST>",
                "\"Dean<9><STEAM_1:1:4><TERRORIST>\" joined team \"Blue\""}),
         {},
         {},
         [](const HostRun& run) {
             // team takes a slot and a team number: CT is 3 and TERRORIST is 2. The token without
             // a team field is enough to connect Dean, and his ID is passed on as the log writes
             // it.
             EXPECT_EQ(Commands(run),
                       (std::vector<std::string>{
                           "1 20:00:00 map unknown 64; connect 1 9 Dean STEAM_1:1:4; team 1 3",
                           "2 20:00:01 team 1 2"}));
             const json summary = run.OfType("log_summary").at(0);
             // The line with team "Blue" was understood but had nothing to run, so it counts as
             // skipped under "team" and not as unparsed.
             EXPECT_EQ(summary["skipped"], json({{"team", 1}}));
             EXPECT_EQ(summary["unparsed"], 0);
         }},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HostRun run = Replay("people-" + std::to_string(++number) + ".log", c.log, c.args);
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_TRUE(run.OfType("error").empty());
        EXPECT_EQ(Announced(run), c.announced);
        // Looks at each HUD message by itself and not only at the expected list, so a message with
        // a name from another log line is reported together with the line that set it off.
        ExpectNamesOfTheirLines(run, c.log);
        if (c.check) c.check(run);
    }
}

TEST(LogReplay, RconAppliesPluginSettingsAndShowsNoPassword) {
    const std::string alice = Player("Alice", 2);
    const std::string bob = Player("Bob", 3);
    // Four kills stand around the rcon lines as probes: each shows which ql_headshot value was in
    // force at that point. The commands beside the setting, kick and rcon_password, must neither
    // run nor appear in any output.
    const std::string log =
        Lines({kRound, Kill(alice, bob, true),
               "rcon from \"203.0.113.9:51234\": command \"ql_headshot 0; kick Alice\"",
               Kill(alice, bob, true),
               "Rcon: \"rcon 1234 \"hunter2\" ql_headshot 1; rcon_password swordfish\" from "
               "\"203.0.113.9:51234\"",
               Kill(bob, alice, true),
               "Bad Rcon: \"rcon 1234 \"wrong\" ql_headshot 0\" from \"203.0.113.9:51234\"",
               "rcon from \"203.0.113.9:51234\": command \"status\"", Kill(bob, alice, true)});
    const HostRun run = Replay("rcon.log", log);
    ASSERT_EQ(run.exit_status, 0) << run.err;
    // Every kill a headshot: line 4's is not announced, ql_headshot being 0 from line 3 to 5.
    std::vector<std::string> headshots;
    for (const std::string& item : Announced(run)) {
        // The space in front picks the sound items, such as "6 headshot"; the HUD titles word a
        // headshot differently and are left out.
        if (item.find(" headshot") != std::string::npos) headshots.push_back(item);
    }
    EXPECT_EQ(headshots, (std::vector<std::string>{"6 headshot", "9 headshot"}));
    EXPECT_EQ(Commands(run).at(2), "3 20:00:02 ql_headshot 0");
    EXPECT_EQ(Commands(run).at(4), "5 20:00:04 ql_headshot 1");
    EXPECT_EQ(run.OfType("log_summary").at(0)["skipped"], json({{"rcon", 2}}));

    const std::string page = testing::TempDir() + "rcon.html";
    // The second run writes the text report and the HTML page, which the --json run does not
    // produce, so that each form of output is searched for the passwords.
    const HostRun shown =
        RunHost({"--color", "never", "--html", page, "--log", TemporaryScript("rcon.log", log)});
    ASSERT_EQ(shown.exit_status, 0) << shown.err;
    for (const std::string& output :
         {run.out, run.err, shown.out, shown.err, ReadWholeFile(page)}) {
        // "wrong" is the password of the refused attempt, which must stay hidden as well. "kick"
        // is no password; finding it would mean that the rest of an rcon command was shown.
        for (const char* secret : {"hunter2", "swordfish", "wrong", "kick"}) {
            EXPECT_EQ(output.find(secret), std::string::npos) << secret;
        }
    }
}

// bench/evening-log's evening: bots replaced at every level, a restart, an add-on's wrong user
// ids, both Steam ID forms. Its streak messages name the killers of their own lines.
TEST(LogReplay, ALongEveningNamesTheKillerOfEachLine) {
    const HostRun generated =
        RunProgram("/bin/bash", {std::string(QL_SOURCE_DIR) + "/bench/evening-log", "20"});
    ASSERT_EQ(generated.exit_status, 0) << generated.err;
    const std::string path = TemporaryScript("generated-evening.log", generated.out);
    const HostRun run = RunHost({"--json", "--log", path});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    std::istringstream records(run.out);
    const KillerNaming counts = CountKillerNaming({path}, records);
    ASSERT_TRUE(counts.error.empty()) << counts.error;
    // Keeps the next check from passing on an empty result: with no streaks at all, the count of
    // right killers would equal the count of streaks too.
    EXPECT_GT(counts.streaks, 500u);
    EXPECT_EQ(counts.killer, counts.streaks) << ::testing::PrintToString(counts.others);
    EXPECT_EQ(counts.unseated, 0u);
    const json summary = run.OfType("log_summary").at(0);
    // The same 20 that was given to the generator, so no level change was missed or counted twice.
    EXPECT_EQ(summary["levels"], 20);
    EXPECT_EQ(summary["unparsed"], 0);
    // The summary leaves out kinds that did not occur, so a missing "other" is read as 0.
    EXPECT_EQ(summary["skipped"].value("other", 0), 0);
    // Its rcon lines carry a password.
    EXPECT_NE(generated.out.find("hunter2"), std::string::npos);
    EXPECT_EQ(run.out.find("hunter2"), std::string::npos);
}

// Names that are no UTF-8, as real logs hold them: one the server cut at 31 bytes inside a
// character, one in a single-byte code page. The records show them with U+FFFD, and the
// checker reads the log's names the same way.
TEST(LogReplay, NamesThatAreNoUtf8NameTheirKillers) {
    // Four Cyrillic letters of two bytes each, 22 x and one more byte make 8 + 22 + 1 = 31. The
    // last byte, 0xD0, opens a two-byte character whose second half is gone.
    const std::string cut = Player(
        "\xd0\x9f\xd1\x91\xd1\x82\xd1\x80" + std::string(22, 'x') + "\xd0", 2, "STEAM_0:1:7");
    const std::string latin = Player("J\xe9r\xf4me", 3, "STEAM_0:0:9");
    const std::string log = Lines({kRound, Kill(cut, latin), Kill(cut, latin), Kill(cut, latin),
                                   Kill(latin, cut), Kill(latin, cut), Kill(latin, cut)});
    const std::string path = TemporaryScript("not-utf8.log", log);
    const HostRun run = RunHost({"--json", "--log", path});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<std::string> announced = Announced(run);
    // The three bytes EF BF BD are U+FFFD in UTF-8 and stand where the lone 0xD0 was; the rest of
    // the name must come through unchanged.
    EXPECT_NE(std::find(announced.begin(), announced.end(),
                        "4 [QL] \xd0\x9f\xd1\x91\xd1\x82\xd1\x80" + std::string(22, 'x') +
                            "\xef\xbf\xbd : MULTI-KILL"),
              announced.end());
    std::istringstream records(run.out);
    const KillerNaming counts = CountKillerNaming({path}, records);
    ASSERT_TRUE(counts.error.empty()) << counts.error;
    EXPECT_EQ(counts.streaks, 2u);
    EXPECT_EQ(counts.killer, 2u) << ::testing::PrintToString(counts.others);
}

// The records of what clients received, and the records the log lines caused, in order.
std::vector<json> Received(const HostRun& run) {
    // Log records and summaries are left out because they hold line numbers and counts, which
    // differ between two runs whose clients hear and see the same.
    std::vector<json> received;
    for (const json& record : run.Records()) {
        if (record["type"] == "command" || record["type"] == "hud") received.push_back(record);
    }
    return received;
}

// Five log lines that start a level and bring in four players one after another, so the number of
// receiving clients grows from 2 to 4. The fifth is both a headshot and Alice's third kill in a
// row.
const std::string kEvening = Line("20:00:00", "Loading map \"de_one\"") + Line("20:00:01", kRound) +
                             Line("20:00:02", Kill(kAlice, kBob)) +
                             Line("20:00:03", Kill(kAlice, kCarol, true)) +
                             Line("20:00:04", Kill(kAlice, kDave, true));

TEST(LogReplay, LineEndsMarksAndOtherOutputChangeNothing) {
    std::string crlf = "\xEF\xBB\xBF";
    for (char c : kEvening) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    crlf.resize(crlf.size() - 2);  // the last line without its line end
    crlf.insert(crlf.find("L 12/21/2026 - 20:00:02"), "] status\r\n\r\nL 12/21 cut short\r\n");
    const HostRun plain = Replay("plain.log", kEvening);
    const HostRun mixed = Replay("mixed.log", crlf);
    ASSERT_EQ(plain.exit_status, 0) << plain.err;
    ASSERT_EQ(mixed.exit_status, 0) << mixed.err;
    EXPECT_EQ(Received(mixed), Received(plain));
    // No client hears the round start; first blood to 2, a headshot to 3, headshot and
    // multi-kill to 4 clients, each a sound and (but first blood) a HUD message.
    EXPECT_EQ(Received(plain).size(), 2u + 3u * 2u + 4u * 4u);

    const std::vector<json> summaries = mixed.OfType("log_summary");
    ASSERT_EQ(summaries.size(), 1u);
    // The counts add up: 5 acted, 2 not of the log and 1 unparsed make 8 lines. The cut line
    // counts as unparsed because it begins like a log line. Announcements are counted once each
    // and not per client: 2 headshots, although 3 and then 4 clients heard them.
    EXPECT_EQ(summaries[0], json::parse(R"({"type":"log_summary","lines":8,"acted":5,
        "skipped":{},"not_log":2,"not_log_lines":[3,4],"unparsed":1,"unparsed_lines":[5],
        "players":4,"levels":1,"rounds":1,"announcements":{"round_start":0,"first_blood":1,
        "headshot":2,"multikill_3":1,"multikill_5":0,"multikill_6":0,"multikill_7":0,
        "multikill_8":0,"multikill_9":0,"multikill_10":0,"multikill_11":0,"multikill_12":0,
        "multikill_13":0,"multikill_14":0,"other_sound":0}})"));
    // Each log line's record comes before what it causes.
    std::vector<json> records;
    for (const json& record : plain.Records()) {
        // Callback records are dropped because the check below counts records backwards, and they
        // would shift the distance.
        if (record["type"] != "callback") records.push_back(record);
    }
    const auto first_hud = std::find_if(records.begin(), records.end(),
                                        [](const json& r) { return r["type"] == "hud"; });
    ASSERT_NE(first_hud, records.end());
    EXPECT_EQ(*(first_hud - 4), json::parse(R"({"type":"log","line":4,"time":"20:00:03",
        "command":"connect 3 4 Carol STEAM_0:1:4; kill 2 4 headshot weapon=ak47"})"));
}

TEST(LogReplay, ItsScriptPlaysTheSameMatch) {
    const std::string log = kEvening + Line("20:00:05", Kill(Player("Q\"uote", 9), kAlice, true));
    const std::string path = TemporaryScript("evening.log", log);
    const HostRun script = RunHost({"--log-script", "--log", path});
    ASSERT_EQ(script.exit_status, 0) << script.err;
    EXPECT_EQ(script.out,
              "map de_one 64\n"
              "round_start\n"
              "connect 1 2 Alice STEAM_0:1:2; connect 2 3 Bob BOT; kill 2 3 weapon=ak47\n"
              "connect 3 4 Carol STEAM_0:1:4; kill 2 4 headshot weapon=ak47\n"
              "connect 4 5 Dave BOT; kill 2 5 headshot weapon=ak47\n"
              "// " +
                  path +
                  ":6: a double quote cannot stand inside a word of a command; it is "
                  "written as ' below\n"
                  "connect 5 9 \"Q'uote\" STEAM_0:1:9; kill 9 2 headshot weapon=ak47\n");
    const HostRun replayed = RunHost({"--json", "--log", path});
    const HostRun scripted = RunHost({"--json", TemporaryScript("evening.txt", script.out)});
    ASSERT_EQ(scripted.exit_status, 0) << scripted.err;
    // The same but for the name the script could not write.
    std::string expected = replayed.out;
    // JSON writes the quote as \", so the text searched for has a backslash in it. The replacement
    // holds no match, so searching on from the same place finds the next one and the loop ends.
    for (size_t at = expected.find("Q\\\"uote"); at != std::string::npos;
         at = expected.find("Q\\\"uote", at)) {
        expected.replace(at, std::strlen("Q\\\"uote"), "Q'uote");
    }
    HostRun expected_run;
    expected_run.out = expected;
    EXPECT_EQ(Received(scripted), Received(expected_run));
}

TEST(LogReplay, SeveralLogsAreOneEvening) {
    const std::string first = TemporaryScript("evening-1.log", kEvening);
    const std::string second = TemporaryScript(
        "evening-2.log", "console output\n" + Line("21:00:00", "Loading map \"de_two\"") +
                             Line("21:00:01", Kill(kBob, kAlice)));
    const HostRun run = RunHost({"--json", "--log", first, second});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<json> logs = run.OfType("log");
    // Five lines of the first log and two of the second; the console output at the top of the
    // second has no log record.
    ASSERT_EQ(logs.size(), 7u);
    EXPECT_EQ(logs[0]["file"], first);
    // Alice is still in slot 1 on the second map; Bob, a bot, left at the level change.
    EXPECT_EQ(logs[6], json({{"type", "log"},
                             {"line", 3},
                             {"time", "21:00:01"},
                             {"command", "connect 2 3 Bob BOT; kill 3 2 weapon=ak47"},
                             {"file", second}}));
    const std::vector<json> summaries = run.OfType("log_summary");
    ASSERT_EQ(summaries.size(), 1u);
    // With several logs a bare number would be ambiguous, so the entry is a string of path and
    // line, where a single log gives plain numbers.
    EXPECT_EQ(summaries[0]["not_log_lines"], json::array({second + ":1"}));
    EXPECT_EQ(summaries[0]["levels"], 2);

    const HostRun piped = RunHost({"--color", "never", "--log", "-"}, kEvening);
    ASSERT_EQ(piped.exit_status, 0) << piped.err;
    EXPECT_NE(piped.out.find(
                  "\n> 4 20:00:03 connect 3 4 Carol STEAM_0:1:4; kill 2 4 headshot weapon=ak47\n"),
              std::string::npos);
    EXPECT_NE(piped.out.find("\nlog: 5 lines read, 5 ran commands; did nothing: none\n"),
              std::string::npos);
}

TEST(LogReplay, InputWithoutALogLineReplaysNothing) {
    const struct {
        const char* what;
        std::vector<std::string> args;
        // What the process gets on its standard input; only the case with "-" as the log reads it.
        // Its 17 MiB are one more than the replay looks through for a log line, so it has to give
        // up and not wait for the end.
        std::string input;
        const char* error;
    } cases[] = {
        {"an empty file",
         {TemporaryScript("nothing.log", "")},
         "",
         "not one line of the log format"},
        {"a script",
         {std::string(QL_SOURCE_DIR) + "/examples/match.txt"},
         "",
         "not one line of the log format"},
        {"random bytes",
         {TemporaryScript("bytes.log", std::string("\x01\xff\n\x00L 1\n\x9c", 8))},
         "",
         "not one line of the log format"},
        {"a device", {"/dev/zero"}, "", "not a regular file"},
        {"an endless stream", {"-"}, std::string(17 * 1024 * 1024, '\0'), "in the first 16 MiB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> args = {"--json", "--log"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const HostRun run = RunHost(args, c.input);
        // Input that cannot be replayed ends with 1, while options that do not go together end
        // with 2, as the last test expects.
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_TRUE(run.OfType("log").empty());
        const std::vector<json> errors = run.OfType("error");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0]["text"].get<std::string>().find(c.error), std::string::npos)
            << errors[0];
    }
}

TEST(LogReplay, ACfgRunsBeforeTheLogAndTheOptionsGoWithIt) {
    const std::string log = TemporaryScript("quiet.log", kEvening);
    const HostRun run =
        RunHost({"--json", TemporaryScript("quiet.cfg", "ql_headshot 0\n"), "--log", log});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::vector<std::string> announced = Announced(run);
    EXPECT_EQ(std::count_if(announced.begin(), announced.end(),
                            [](const std::string& item) {
                                return item.find("headshot") != std::string::npos;
                            }),
              0);
    // The third kill of the evening is a headshot and a multi-kill at once. The setting from the
    // cfg may silence only the first of the two announcements.
    EXPECT_NE(std::find(announced.begin(), announced.end(), "5 [QL] Alice : MULTI-KILL"),
              announced.end());

    // Two client counts out of range, options that mean nothing without a log, and options that
    // ask for another kind of output or another task than a replay. Each must be refused as wrong
    // usage and not quietly ignored.
    const std::vector<std::vector<std::string>> refused = {
        {"--max-clients", "0", "--log", log},
        {"--max-clients", "256", "--log", log},
        {"--max-clients", "8"},
        {"--log-script"},
        {"--log-script", "--json", "--log", log},
        {"--check", log, "--log", log},
        {"--write-res", "-", "--log", log},
    };
    for (const std::vector<std::string>& args : refused) {
        EXPECT_EQ(RunHost(args).exit_status, 2) << args.front() << " ... " << args.back();
    }
}

}  // namespace
