// quellor-host --check run as a process: its report and exit status, and its predictions
// held against what the plug-in really shows when the same values are played.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "host/server/cfg/cfg_messages.h"
#include "host/server/cfg/cfg_values.h"
#include "tests/host/run_host.h"
#include "util/numbers.h"

namespace {

using nlohmann::json;

const std::string kShippedCfg = std::string(QL_SOURCE_DIR) + "/examples/quellor.cfg";

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(CfgCheck, ShippedCfgChecksClean) {
    const HostRun run = RunHost({"--check", kShippedCfg});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    // A clean check still says what it checked, and notes what the defaults make of the HUD.
    EXPECT_EQ(run.out, kShippedCfg +
                           ":125: note: the HUD colour 255,0,0,100 (red, green, blue, alpha) has a "
                           "contrast of 1.45:1 over a dark scene, below 3:1, the least that WCAG "
                           "allows even for large text (players may not read the messages; at "
                           "alpha 255 it comes to 3.87:1)\n" +
                           kShippedCfg +
                           ":128: note: ql_hudmsg_time \"1\": a time under 10 seconds makes no "
                           "difference (a client keeps a plug-in's message at least 10 seconds; "
                           "write 10 to say what clients see)\n"
                           "checked 1 cfg, 42 settings of the plug-in's variables: no findings; 2 "
                           "notes\n");
    EXPECT_EQ(run.err, "");
}

TEST(CfgCheck, ReportsEveryFindingInFileOrder) {
    // Run beside the cfg, so the report names it as the operator did.
    const HostRun run = RunHost({"--check", "every_finding.cfg"}, "", Script("checks"));
    EXPECT_EQ(run.exit_status, 1) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, ReadFile(Script("checks/every_finding.report")));
}

TEST(CfgCheck, ReportsTheLinesTheConsoleDoesNotRunAsItJudgesThem) {
    // The byte-order mark an editor may put first, and lines ending in CR LF.
    const HostRun run = RunHost({"--check", "odd_bytes.cfg"}, "", Script("checks"));
    EXPECT_EQ(run.exit_status, 1) << run.err;
    EXPECT_EQ(run.out,
              "odd_bytes.cfg:1: the file begins with a byte-order mark (the console takes it as "
              "part of \"ql_headshot\", an unknown command, and runs nothing of it; save the file "
              "as UTF-8 without a byte-order mark)\n"
              "odd_bytes.cfg:2: ql_prepare \"on\" is no number (it reads as 0, so it is off; write "
              "1 for on or 0 for off)\n"
              "checked 1 cfg, 1 setting of the plug-in's variables: 2 findings\n");
}

TEST(CfgCheck, ExitStatus) {
    const std::string every = Script("checks/every_finding.cfg");
    const struct {
        std::vector<std::string> args;
        int status;
        const char* error;  // a part of what goes to standard error
    } cases[] = {
        {{"--check", kShippedCfg}, 0, ""},
        // A variable set in two files is set once in each.
        {{"--check", kShippedCfg, kShippedCfg}, 0, ""},
        {{"--check", kShippedCfg, every}, 1, ""},
        {{"--check"}, 2, "--check"},
        {{"--check", "/nonexistent/my.cfg"}, 2, "cannot open the cfg \"/nonexistent/my.cfg\""},
        {{"--check", every, "/"}, 2, "cannot open the cfg \"/\": a folder, not a file"},
        {{"--check", kShippedCfg, "--json"}, 2, "excludes"},
        {{"--no-plugin", "--check", kShippedCfg}, 2, "excludes"},
        {{"--write-cfg", "-", "--check", kShippedCfg}, 2, "excludes"},
        {{"match.txt", "--check", kShippedCfg}, 2, "excludes"},
        {{"--without", "VEngineCvar002", "--check", kShippedCfg}, 2, "no console variables"},
        {{"--plugin", "/nonexistent/quellor.so", "--check", kShippedCfg}, 2, "cannot load"},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args) shown += arg + " ";
        SCOPED_TRACE(shown);
        const HostRun run = RunHost(c.args);
        EXPECT_EQ(run.exit_status, c.status) << run.err;
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
    // The findings of a file that was read are reported also when another could not be read.
    const HostRun run = RunHost({"--check", "/nonexistent/my.cfg", every});
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_EQ(run.out.rfind(every + ":4: ql_headshot_sond is no variable", 0), 0u) << run.out;
    const std::string summary =
        "\nchecked 1 of 2 cfgs (1 cannot be read), 17 settings of the plug-in's variables: "
        "19 findings; 1 note\n";
    EXPECT_EQ(run.out.substr(run.out.size() - std::min(run.out.size(), summary.size())), summary);
}

// The plug-in's HUD messages after script, as quellor-host --json plays it.
std::vector<json> HudMessages(const std::string& script) {
    const HostRun run = RunHost({"--json", "-"}, "map m\nconnect 1 2 Alice\n" + script);
    EXPECT_EQ(run.exit_status, 0) << run.err;
    return run.OfType("hud");
}

TEST(CfgCheck, PredictsTheNumbersThePluginShows) {
    const char* values[] = {
        "0",  "1", "255", "256", "300", "-1",  "12abc", "2.9",  "-2.9",        "0x1F",        "1e2",
        " 7", "",  "red", "+5",  "1,5", "inf", "nan",   "-0.5", "99999999999", "-99999999999"};
    for (const char* value : values) {
        SCOPED_TRACE(std::string("value \"") + value + "\"");
        const std::vector<json> shown =
            HudMessages(std::string("ql_hudmsg_green \"") + value + "\"\nql_hudmsg_time \"" +
                        value + "\"\nround_start\n");
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0]["color"][1], ColourChannel(value));
        EXPECT_EQ(shown[0]["time"], host::IntegerReading(value));
    }
}

TEST(CfgCheck, PredictsWhereTheHudTitleCutsAFilledMessage) {
    // 80 bytes besides its three names: with names of 14 bytes it fills the title exactly.
    const std::string message =
        "$kn killed $vn with a well placed shot to the head, and the whole server saw how $vn "
        "fell";
    for (size_t length : {size_t{1}, size_t{14}, size_t{15}, host::kLongestPlayerName}) {
        SCOPED_TRACE("names of " + std::to_string(length) + " bytes");
        const std::string killer(length, 'K');
        const std::string victim(length, 'V');
        std::string script =
            "connect 2 3 " + killer + "\nconnect 3 4 " + victim + "\nql_firstblood 0\n";
        for (int i = 1; i <= 7; ++i) {
            script += "ql_headshot_hudmsg_" + std::to_string(i) + " \"" + message + "\"\n";
        }
        const std::vector<json> shown = HudMessages(script + "kill 3 4 headshot\n");
        ASSERT_EQ(shown.size(), 3u);  // one per connected client
        const std::string title = shown[0]["title"];
        const size_t predicted = host::FilledLength(host::MessageKind::kHeadshot, message, length);
        EXPECT_EQ(predicted, 80 + 3 * length);
        EXPECT_EQ(title.size() - 5, std::min(predicted, host::kHudTextRoom));
        EXPECT_EQ(title.rfind("[QL] " + killer + " killed " + victim + " with", 0), 0u);
    }
}

}  // namespace
