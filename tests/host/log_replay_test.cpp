// quellor-host --log run as a process on small logs written from the log grammar: what every
// client hears and sees, which slot each player takes, and what the replay reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "tests/host/run_host.h"

namespace {

using nlohmann::json;

std::string Line(const char* time, const std::string& body) {
    return "L 12/21/2026 - " + std::string(time) + ": " + body + "\n";
}

std::string Player(const std::string& name, int userid, const char* authid = "STEAM_0:1:7",
                   const char* team = "CT") {
    return "\"" + name + "<" + std::to_string(userid) + "><" + authid + "><" + team + ">\"";
}

std::string Kill(const std::string& killer, const std::string& victim, bool headshot = false,
                 const char* weapon = "ak47") {
    return killer + " killed " + victim + " with \"" + weapon + "\"" +
           (headshot ? " (headshot)" : "");
}

const std::string kRound = "World triggered \"Round_Start\"";

// Replays log from a file called name (each test has its own: the tests run side by side).
HostRun Replay(const std::string& name, const std::string& log,
               std::vector<std::string> args = {}) {
    args.insert(args.begin(), {"--json", "--log", TemporaryScript(name, log)});
    return RunHost(args);
}

// What each log line made clients hear and see, once per line and announcement: "LINE
// title" for HUD messages, "LINE sound" for sounds (the file's name without folder and
// ending), in order.
std::vector<std::string> Announced(const HostRun& run) {
    std::vector<std::string> announced;
    std::string line = "?";
    for (const json& record : run.Records()) {
        std::string item;
        if (record["type"] == "log") line = std::to_string(record["line"].get<int>());
        if (record["type"] == "hud") item = record["title"];
        if (record["type"] == "command") {
            item = record["text"];
            const size_t slash = item.rfind('/');
            const size_t dot = item.rfind('.');
            if (slash != std::string::npos && dot > slash)
                item = item.substr(slash + 1, dot - slash - 1);
        }
        if (item.empty()) continue;
        item = line + " " + item;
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
        if (record["title"] != title) recipients.clear();
        title = record["title"];
        recipients.emplace_back(record["slot"], record["userid"]);
    }
    return recipients;
}

const std::string kAlice = Player("Alice", 2);
const std::string kBob = Player("Bob", 3, "BOT", "TERRORIST");
const std::string kCarol = Player("Carol", 4);
const std::string kDave = Player("Dave", 5, "BOT", "TERRORIST");

struct Case {
    const char* what;
    std::string log;
    std::vector<std::string> args;
    std::vector<std::string> announced;
    std::function<void(const HostRun&)> check;
};

TEST(LogReplay, SmallLogsPlayAsTheirCommands) {
    const std::string long_name(300, 'n');
    const Case cases[] = {
        {"a log that starts mid-map: a level starts, each player connects at the first line "
         "that names them, lowest slot first",
         Line("20:00:01", Kill(kAlice, kBob, true)) + Line("20:00:02", Kill(kCarol, kAlice)),
         {},
         {"1 headshot", "1 [QL] Bob got pwned by Alice"},
         [](const HostRun& run) {
             EXPECT_EQ(Commands(run),
                       (std::vector<std::string>{
                           "1 20:00:01 map unknown 64; connect 1 2 Alice; connect 2 3 Bob; kill 2 "
                           "3 headshot weapon=ak47",
                           "2 20:00:02 connect 3 4 Carol; kill 4 2 weapon=ak47"}));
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
             const std::vector<std::pair<int, int>> recipients = LastRecipients(run);
             ASSERT_EQ(recipients.size(), 6u);
             EXPECT_EQ(recipients.back(), std::make_pair(6, 9));
             // The console language cannot write the double quote: the command text says '.
             EXPECT_EQ(Commands(run).at(2),
                       "3 20:00:01 connect 3 6 \"Bob' killed 'Eve\"; connect 4 7 "
                       "\"x' killed 'y\"; kill 6 7 headshot weapon=ak47");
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
             EXPECT_EQ(Commands(run),
                       (std::vector<std::string>{
                           "1 20:00:01 map unknown 64; connect 1 2 Alice",
                           "2 20:00:02 connect 2 3 Bob", "3 20:00:03 disconnect 1",
                           "5 20:00:05 connect 1 12 Alice", "6 20:00:06 round_start"}));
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
        {"a map change in the middle of a streak ends it; players keep their slots",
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
             EXPECT_EQ(Commands(run).at(3), "4 20:00:04 map de_two 64");
             EXPECT_EQ(Commands(run).at(4), "7 20:00:07 connect 4 5 Dave; kill 2 5 weapon=ak47");
             EXPECT_EQ(Commands(run).at(5), "8 20:00:08 map de_three 64");
             EXPECT_EQ(LastRecipients(run).size(), 4u);
         }},
        {"more players than slots: a warning, and the kill plays by user id",
         Line("20:00:01", kRound) + Line("20:00:02", Kill(kAlice, kBob)) +
             Line("20:00:03", Kill(kCarol, kAlice, true)),
         {"--max-clients", "2"},
         {"2 firstblood", "3 headshot", "3 [QL] Alice got pwned by (unknown)"},
         [](const HostRun& run) {
             EXPECT_EQ(Commands(run).at(2), "3 20:00:03 kill 4 2 headshot weapon=ak47");
             const std::vector<json> warnings = run.OfType("warning");
             ASSERT_EQ(warnings.size(), 1u);
             EXPECT_EQ(warnings[0]["line"], 3);
             EXPECT_EQ(warnings[0]["text"], "no free client slot for \"Carol\" (user id 4)");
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
             Line("20:00:07", Kill(Player("q>", 24, "BOT", ""), Player("Yan", 21)) +
                                  " (headshot penetrated)") +
             Line("20:00:08", Kill(Player("q>", 24, "BOT", ""), Player("Xu", 22, "BOT", "T")) +
                                  " (customkill \"headshot\") (attacker_position \"1 2 3\")"),
         {},
         {"5 prepare", "5 [QL] PREPARE TO FIGHT !!! Round 1", "6 firstblood", "8 headshot",
          "8 [QL] Xu got pwned by q>", "8 multikill", "8 [QL] q> : MULTI-KILL"},
         [](const HostRun& run) {
             EXPECT_EQ(Commands(run),
                       (std::vector<std::string>{
                           "1 20:00:01 map unknown 64; connect 1 20 Zed",
                           "2 20:00:02 connect 2 21 Yan; connect 3 22 Xu",
                           "3 20:00:03 connect 4 23 Wu", "4 20:00:04 map de_two 64",
                           "5 20:00:05 round_start",
                           "6 20:00:06 connect 5 24 q>; kill 24 20 headshot weapon=awp",
                           "7 20:00:07 kill 24 21 weapon=ak47",
                           "8 20:00:08 kill 24 22 headshot weapon=ak47"}));
             EXPECT_EQ(LastRecipients(run), (std::vector<std::pair<int, int>>{
                                                {1, 20}, {2, 21}, {3, 22}, {4, 23}, {5, 24}}));
         }},
        {"a kill of a non-player is no death; the server is no client",
         Line("20:00:01", kRound) +
             Line("20:00:02", kAlice + " killed other \"chicken<57>\" with \"knife\"") +
             Line("20:00:03", "\"Console<0><Console><Console>\" say \"hello\"") +
             Line("20:00:04", Kill(kAlice, kBob)),
         {},
         {"4 firstblood"},
         [](const HostRun& run) {
             EXPECT_EQ(Commands(run).at(1), "2 20:00:02 connect 1 2 Alice");
             EXPECT_EQ(Commands(run).size(), 3u);
         }},
    };
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HostRun run = Replay("small-" + std::to_string(++number) + ".log", c.log, c.args);
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_TRUE(run.OfType("error").empty());
        EXPECT_EQ(Announced(run), c.announced);
        if (c.check) c.check(run);
    }
}

// The records of what clients received, and the records the log lines caused, in order.
std::vector<json> Received(const HostRun& run) {
    std::vector<json> received;
    for (const json& record : run.Records()) {
        if (record["type"] == "command" || record["type"] == "hud") received.push_back(record);
    }
    return received;
}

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
    EXPECT_EQ(summaries[0], json::parse(R"({"type":"log_summary","lines":8,"acted":5,
        "skipped":{},"not_log":2,"not_log_lines":[3,4],"unparsed":1,"unparsed_lines":[5],
        "players":4,"levels":1,"rounds":1,"announcements":{"round_start":0,"first_blood":1,
        "headshot":2,"multikill_3":1,"multikill_5":0,"multikill_6":0,"multikill_7":0,
        "multikill_8":0,"multikill_9":0,"multikill_10":0,"multikill_11":0,"multikill_12":0,
        "multikill_13":0,"multikill_14":0,"other_sound":0}})"));
    // Each log line's record comes before what it causes.
    std::vector<json> records;
    for (const json& record : plain.Records()) {
        if (record["type"] != "callback") records.push_back(record);
    }
    const auto first_hud = std::find_if(records.begin(), records.end(),
                                        [](const json& r) { return r["type"] == "hud"; });
    ASSERT_NE(first_hud, records.end());
    EXPECT_EQ(*(first_hud - 4), json::parse(R"({"type":"log","line":4,"time":"20:00:03",
        "command":"connect 3 4 Carol; kill 2 4 headshot weapon=ak47"})"));
}

TEST(LogReplay, ItsScriptPlaysTheSameMatch) {
    const std::string log = kEvening + Line("20:00:05", Kill(Player("Q\"uote", 9), kAlice, true));
    const std::string path = TemporaryScript("evening.log", log);
    const HostRun script = RunHost({"--log-script", "--log", path});
    ASSERT_EQ(script.exit_status, 0) << script.err;
    EXPECT_EQ(script.out,
              "map de_one 64\n"
              "round_start\n"
              "connect 1 2 Alice; connect 2 3 Bob; kill 2 3 weapon=ak47\n"
              "connect 3 4 Carol; kill 2 4 headshot weapon=ak47\n"
              "connect 4 5 Dave; kill 2 5 headshot weapon=ak47\n"
              "// " +
                  path +
                  ":6: a double quote cannot stand inside a word of a command; it is "
                  "written as ' below\n"
                  "connect 5 9 \"Q'uote\"; kill 9 2 headshot weapon=ak47\n");
    const HostRun replayed = RunHost({"--json", "--log", path});
    const HostRun scripted = RunHost({"--json", TemporaryScript("evening.txt", script.out)});
    ASSERT_EQ(scripted.exit_status, 0) << scripted.err;
    // The same but for the name the script could not write.
    std::string expected = replayed.out;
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
    ASSERT_EQ(logs.size(), 7u);
    EXPECT_EQ(logs[0]["file"], first);
    // Bob is still in slot 2 on the second map: his kill needs no connect.
    EXPECT_EQ(logs[6], json({{"type", "log"},
                             {"line", 3},
                             {"time", "21:00:01"},
                             {"command", "kill 3 2 weapon=ak47"},
                             {"file", second}}));
    const std::vector<json> summaries = run.OfType("log_summary");
    ASSERT_EQ(summaries.size(), 1u);
    EXPECT_EQ(summaries[0]["not_log_lines"], json::array({second + ":1"}));
    EXPECT_EQ(summaries[0]["levels"], 2);

    const HostRun piped = RunHost({"--color", "never", "--log", "-"}, kEvening);
    ASSERT_EQ(piped.exit_status, 0) << piped.err;
    EXPECT_NE(piped.out.find("\n> 4 20:00:03 connect 3 4 Carol; kill 2 4 headshot weapon=ak47\n"),
              std::string::npos);
    EXPECT_NE(piped.out.find("\nlog: 5 lines read, 5 ran commands; did nothing: none\n"),
              std::string::npos);
}

TEST(LogReplay, InputWithoutALogLineReplaysNothing) {
    const struct {
        const char* what;
        std::vector<std::string> args;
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
    EXPECT_NE(std::find(announced.begin(), announced.end(), "5 [QL] Alice : MULTI-KILL"),
              announced.end());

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
