// quellor-host --html run as a process: the page beside an unchanged transcript, sounds
// embedded from a sound folder, a long evening on pages, and the options' mistakes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/host/run_host.h"
#include "tests/page/page_files.h"

namespace {

// The page prints the path as it was given on the command line, so this same string is also part
// of the markup expected below.
const std::string kMatch = std::string(QL_SOURCE_DIR) + "/examples/match.txt";

const std::string kLog = std::string(QL_SOURCE_DIR) + "/examples/evening.log";

// Plays a script and a log in two output formats, with and without a page, and compares both
// streams byte for byte: asking for a page may change neither the transcript nor the error output.
TEST(PageProgram, ThePageIsWrittenBesideAnUnchangedTranscript) {
    const std::string page = FreshFolder("beside") + "/evening.html";
    const std::vector<std::string> evenings[] = {{kMatch}, {"--log", kLog}};
    for (const std::vector<std::string>& played : evenings) {
        for (const char* format : {"--json", "--color=never"}) {
            std::vector<std::string> args = {format};
            args.insert(args.end(), played.begin(), played.end());
            const HostRun alone = RunHost(args);
            // The option goes in right behind the format, so --log stays directly in front of its
            // path.
            args.insert(args.begin() + 1, {"--html", page});
            const HostRun with_page = RunHost(args);
            ASSERT_EQ(with_page.exit_status, 0) << with_page.err;
            EXPECT_EQ(with_page.out, alone.out) << format << " " << played.back();
            EXPECT_EQ(with_page.err, alone.err) << format << " " << played.back();
        }
    }
    // The loop wrote to this same path each time and ended with the log, so the script is played
    // once more before its page is examined.
    RunHost({"--html", page, kMatch});
    const std::string html = ReadFile(page);
    EXPECT_EQ(Count(html, "<div class=\"announcement"), 30u);
    EXPECT_NE(html.find("<pre class=\"banner\">Quellor V0.2b Alpha 1 By Vexmire</pre>"),
              std::string::npos);
    // The header: the level, the changed settings, the table of players.
    EXPECT_NE(html.find("><bdi>de_dust2</bdi></a>: 5 rounds, 30 announcements"), std::string::npos);
    EXPECT_NE(html.find("<td><code>ql_hudmsg_alpha</code></td><td><code>255</code></td>"
                        "<td><code>100</code></td>"),
              std::string::npos);
    EXPECT_EQ(html.find("<code>ql_hudmsg_red</code>"), std::string::npos);  // set to its default
    // After the name come the user id, kills, deaths, headshots and best streak: 16 kills, 1
    // death, 5 headshots and a streak of 15.
    EXPECT_NE(html.find("<tr><td><bdi>Alice</bdi></td><td class=\"n\">2</td><td class=\"n\">16</td>"
                        "<td class=\"n\">1</td><td class=\"n\">5</td><td class=\"n\">15</td>"),
              std::string::npos);
    // Each announcement after the command it came from, and whose kill that was; a round
    // start is nobody's.
    EXPECT_NE(html.find("<p class=\"from\"><b>" + kMatch +
                        ":22</b> <code>kill 2 7 headshot</code> <i>Alice</i></p>\n"
                        "<div class=\"announcement"),
              std::string::npos);
    EXPECT_NE(html.find("<p class=\"from\"><b>" + kMatch +
                        ":18</b> <code>round_start</code></p>\n<div class=\"announcement"),
              std::string::npos);
}

// The title takes only the log's file name, while each origin shows the full path with the line
// number. Unlike the origins of a script, these have a time element between the place and the
// command.
TEST(PageProgram, ALogsAnnouncementsComeFromItsLinesAtTheirTimes) {
    const std::string page = FreshFolder("log") + "/evening.html";
    const HostRun run = RunHost({"--html", page, "--log", kLog});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::string html = ReadFile(page);
    EXPECT_NE(html.find("<title>The evening of evening.log</title>"), std::string::npos);
    EXPECT_NE(html.find("<h2>Level 2: de_inferno</h2>"), std::string::npos);
    EXPECT_NE(html.find("<p class=\"from\"><b>" + kLog +
                        ":23</b> <time>20:00:49</time> <code>kill 2 3 headshot "
                        "weapon=deagle</code> <i>Alice</i></p>"),
              std::string::npos);
}

// A suicide is a death and no kill, on the page as in the announcements: Alice's best streak
// is the 3 her MULTI-KILL went by, three kills after the suicide (line 10).
TEST(PageProgram, ASuicideEndsTheStreakOnThePageAsInItsAnnouncements) {
    const std::string head =
        "map de_test 4\nconnect 1 2 Alice\nconnect 2 3 Bob\nconnect 3 4 Carol\n"
        "round_start\nkill 2 3\nkill 2 4\n";
    const std::string tail = "kill 2 3\nkill 2 4\nkill 2 3\n";
    const struct {
        const char* what;
        const char* suicide;  // lines 8 and 9
        // A suicide by headshot sets off a headshot announcement, but as the first death of a new
        // round it sets off a second first blood instead. The number in front is the sum of those
        // in the brackets.
        const char* set_off;  // what Alice's kills and deaths set off
    } cases[] = {
        {"in the middle of a streak", "echo\nkill 2 2 weapon=world",
         "2 (firstblood 1, multikill 1)"},
        {"by headshot", "echo\nkill 2 2 headshot weapon=hegrenade",
         "3 (firstblood 1, headshot 1, multikill 1)"},
        {"as the round's first death", "round_start\nkill 2 2 headshot weapon=hegrenade",
         "3 (firstblood 2, multikill 1)"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const std::string page = FreshFolder("suicide") + "/evening.html";
        const std::string script = TemporaryScript("suicide.txt", head + row.suicide + "\n" + tail);
        const HostRun run = RunHost({"--html", page, script});
        ASSERT_EQ(run.exit_status, 0) << run.err;
        const std::string html = ReadFile(page);
        // The figures before the last cell are the same in all cases: 2 + 3 = 5 kills, 1 death, no
        // headshots, best streak 3. A suicide taken for a kill would give 6 kills, one that left
        // the streak alone would give a streak of 5, and its headshot must not reach the headshot
        // column.
        EXPECT_NE(
            html.find("<tr><td><bdi>Alice</bdi></td><td class=\"n\">2</td><td class=\"n\">5</td>"
                      "<td class=\"n\">1</td><td class=\"n\">0</td><td class=\"n\">3</td>"
                      "<td>" +
                      std::string(row.set_off) + "</td></tr>"),
            std::string::npos)
            << html.substr(html.find("<table class=\"players\">"), 600);
        EXPECT_NE(html.find(":12</b> <code>kill 2 3</code> <i>Alice</i></p>\n"
                            "<div class=\"announcement"),
                  std::string::npos);
        EXPECT_EQ(Count(html, "MULTI-KILL"), 1u);
    }
}

TEST(PageProgram, SoundsOfTheSoundFolderArePlayedFromThePage) {
    const std::string folder = FreshFolder("sounds");
    std::filesystem::create_directories(folder + "/sound/misc");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the host starts.
    std::ofstream(folder + "/sound/misc/headshot.wav", std::ios::binary) << "RIFF0000WAVE";
    // This file does exist, next to the sound folder, so it can be refused only for its path and
    // not for being absent.
    std::ofstream(folder + "/outside.wav", std::ios::binary) << "RIFF0000WAVE";
    // B's opening kill uses up the first blood, so A's first headshot plays the headshot sound.
    // The setting then changes, and the second headshot asks for the file outside the folder.
    const std::string script = TemporaryScript("sounds.txt",
                                               "map de_sounds 2\n"
                                               "connect 1 2 A; connect 2 3 B\n"
                                               "round_start\n"
                                               "kill 3 2  // first blood\n"
                                               "kill 2 3 headshot\n"
                                               "ql_headshot_sound ../outside.wav\n"
                                               "kill 2 3 headshot\n");
    const std::string page = folder + "/evening.html";
    const HostRun run = RunHost({"--html", page, "--sounds", folder + "/sound", script});
    // Sounds that cannot be embedded do not fail the run: the page is still written and the exit
    // status stays 0.
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const std::string html = ReadFile(page);
    // RIFF0000WAVE in base64.
    EXPECT_EQ(Count(html,
                    "<audio preload=\"none\" data-path=\"misc/headshot.wav\" "
                    "src=\"data:audio/wav;base64,UklGRjAwMDBXQVZF\"></audio>"),
              1u);
    // With the count above, this shows that the embedded headshot is the only sound with a player;
    // the others get neither an audio element nor a button.
    EXPECT_EQ(Count(html, "<audio"), 1u);
    EXPECT_EQ(Count(html, "<button class=\"play\""), 1u);
    // Neither the sound outside the folder nor the one missing is taken, and the page says so.
    EXPECT_NE(html.find("<li><code>../outside.wav</code>: the path leaves the sound folder</li>"),
              std::string::npos);
    EXPECT_NE(html.find("<li><code>misc/prepare.wav</code>: no such file in"), std::string::npos);
}

TEST(PageProgram, ALongEveningStaysSmallAndGoesOnPages) {
    const std::string folder = FreshFolder("long");
    const HostRun generated = RunProgram(
        "/bin/bash", {std::string(QL_SOURCE_DIR) + "/bench/match-script", "16", "12000", "400"});
    ASSERT_EQ(generated.exit_status, 0) << generated.err;
    const std::string script = TemporaryScript("long.txt", generated.out);
    const std::string page = folder + "/evening.html";
    const HostRun run = RunHost({"--html", page, script}, HostStreams{"", "", "/dev/null"});
    ASSERT_EQ(run.exit_status, 0) << run.err;

    size_t announcements = 0;
    size_t bytes = 0;
    size_t pages = 0;
    // Each entry of the folder is counted as a page, so nothing else may be written there.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string html = ReadFile(entry.path().string());
        const size_t on_page = Count(html, "<div class=\"announcement");
        // No page size is passed on the command line, so 5000 is the limit the program applies by
        // itself.
        EXPECT_LE(on_page, 5000u) << entry.path();
        announcements += on_page;
        // Whole files are summed, so the average below also bears each page's markup around its
        // announcements.
        bytes += html.size();
        ++pages;
    }
    // Every kill is a headshot: an announcement each, besides the round starts and streaks.
    EXPECT_GT(announcements, 12000u + 400u);
    // More than 12400 announcements at 5000 a page at most cannot fit on two pages.
    EXPECT_GE(pages, 3u);
    // A headshot's title is long enough to be cut: it stands twice, drawn and whole on hover.
    EXPECT_LT(bytes / announcements, 330u) << bytes << " bytes for " << announcements;
}

// Status 2 stands for options that do not go together or lack a partner, status 1 for a page that
// cannot be written.
TEST(PageProgram, MistakesOfTheCommandLine) {
    const struct {
        std::vector<std::string> args;
        int status;
        const char* said;
    } cases[] = {
        {{"--sounds", "sound", kMatch}, 2, "--sounds requires --check, --write-res or --html"},
        {{"--html", "no/such/folder/evening.html", kMatch},
         1,
         "cannot write the page no/such/folder/evening.html"},
        {{"--html", "evening.html", "--check", kMatch}, 2, "excludes"},
        {{"--html", "evening.html", "--write-cfg", "-"}, 2, "excludes"},
    };
    for (const auto& c : cases) {
        const HostRun run = RunHost(c.args);
        EXPECT_EQ(run.exit_status, c.status) << c.args[0];
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        // This matters most for the missing folder, where the options themselves are in order: the
        // page's path has to be tried before the evening is played.
        EXPECT_EQ(run.out.find("play"), std::string::npos) << "nothing is played";
    }
}

}  // namespace
