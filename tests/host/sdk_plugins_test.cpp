// Plug-ins of a third party's (tests/sdk_plugins), built from the SDK's headers and tier1,
// played through quellor-host as their author plays them: a real engine's rules, nothing
// preloaded.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/host/run_host.h"

namespace {

using nlohmann::json;

// Plays separately built plug-ins through the host program and checks the JSON records of each
// run. Plugins splits the list of paths fixed at build time, PluginNamed picks one of them, and
// Play runs the host with it; the remaining helpers sift the records for console texts and
// callbacks. Each test begins by skipping itself when the list is empty. Scripts are mostly fed
// through standard input, given as the input "-", and the tests compare texts, counts and the
// order of records.
std::vector<std::string> Plugins() {
    std::vector<std::string> plugins;
    std::stringstream list(QL_SDK_PLUGINS);
    for (std::string path; std::getline(list, path, ',');) {
        if (!path.empty()) plugins.push_back(path);
    }
    return plugins;
}

// Takes the first path that contains the name anywhere, folder included, and gives "" when none
// does.
std::string PluginNamed(const std::string& name) {
    for (const std::string& path : Plugins()) {
        if (path.find(name) != std::string::npos) return path;
    }
    return "";
}

// A macro because GTEST_SKIP returns from the function it stands in: inside a helper it would
// leave only the helper, and the test would go on without plug-ins. QL_SDK_MISSING has to be a
// string literal, as it is joined to the text before it.
#define QL_NEEDS_SDK_PLUGINS() \
    if (Plugins().empty()) GTEST_SKIP() << "SDK plug-ins not built: " QL_SDK_MISSING

// Goes to RunProgram directly, since RunHost would add --strict. The seed is fixed so that two
// runs with the same inputs can be compared whole.
HostRun Play(const std::string& plugin, const std::vector<std::string>& inputs,
             const std::string& input = "") {
    std::vector<std::string> args{"--json", "--seed", "7", "--plugin", plugin};
    args.insert(args.end(), inputs.begin(), inputs.end());
    HostStreams streams;
    streams.input = input;
    return RunProgram(QL_HOST_PROGRAM, args, streams);
}

// The console texts of a run, in order.
std::vector<std::string> Printed(const HostRun& run) {
    std::vector<std::string> printed;
    for (const json& record : run.OfType("console")) printed.push_back(record["text"]);
    return printed;
}

bool PrintedStartingWith(const HostRun& run, const std::string& start) {
    for (const std::string& text : Printed(run)) {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix without looking through the rest of the text.
        if (text.rfind(start, 0) == 0) return true;
    }
    return false;
}

size_t CallbacksNamed(const HostRun& run, const std::string& name) {
    size_t count = 0;
    for (const json& record : run.OfType("callback")) count += record["name"] == name ? 1 : 0;
    return count;
}

}  // namespace

// Every plug-in plays three inputs, two scripts and a log, and each of them twice. The second run
// must print exactly the bytes of the first, which catches output that depends on addresses, the
// clock or uninitialised memory.
TEST(SdkPlugins, EachPlaysTheSampleMatchAndLogWithoutFaultAndTheSameTwice) {
    QL_NEEDS_SDK_PLUGINS();
    const std::string match = std::string(QL_SOURCE_DIR) + "/examples/match.txt";
    const std::string clients = std::string(QL_SOURCE_DIR) + "/examples/clients.txt";
    const std::string log = std::string(QL_SOURCE_DIR) + "/examples/evening.log";
    for (const std::string& plugin : Plugins()) {
        for (const std::vector<std::string>& inputs :
             {std::vector<std::string>{match}, std::vector<std::string>{clients},
              std::vector<std::string>{"--log", log}}) {
            SCOPED_TRACE(plugin + " " + inputs.back());
            const HostRun first = Play(plugin, inputs);
            EXPECT_EQ(first.exit_status, 0) << first.err;
            EXPECT_EQ(first.OfType("fault"), std::vector<json>{});
            EXPECT_EQ(first.OfType("error"), std::vector<json>{});
            const HostRun second = Play(plugin, inputs);
            EXPECT_EQ(second.out, first.out);
            // Every client's life reaches the plug-in.
            EXPECT_GT(CallbacksNamed(first, "ClientConnect"), 0u);
            // Every client that connects in these inputs must also enter the server and become
            // active, so the three counts agree; the check that some connected keeps equal zeros
            // from passing.
            EXPECT_EQ(CallbacksNamed(first, "ClientPutInServer"),
                      CallbacksNamed(first, "ClientConnect"));
            EXPECT_EQ(CallbacksNamed(first, "ClientActive"),
                      CallbacksNamed(first, "ClientConnect"));
            EXPECT_GT(CallbacksNamed(first, "ClientDisconnect"), 0u);
        }
    }
}

TEST(SdkPlugins, TheRollCallHearsItsVariablesCommandsEventsAndClients) {
    QL_NEEDS_SDK_PLUGINS();
    // The script is eight commands long, and the last waits two seconds. The frame count at the
    // end follows from that: 8 frames for the commands and 132 for the wait, at 66 a second, make
    // 140. Adding a command here therefore changes the number expected below.
    const HostRun run = Play(PluginNamed("roll_call"), {"-"},
                             "map de_one 4\n"
                             "connect 1 2 Alice STEAM_0:1:5\n"
                             "connect 2 3 Mallory\n"
                             "roll_call_list one\n"
                             "roll_call_limit 20\n"
                             "client_command 1 roll please\n"
                             "kill 2 2 weapon=world\n"
                             "wait 2\n");
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.OfType("fault"), std::vector<json>{});
    const std::vector<std::string> printed = Printed(run);
    // Each text must be printed somewhere in the run, whole and with its line end; their order is
    // not checked.
    for (const char* expected :
         {"roll call: Alice is STEAM_0:1:5\n", "roll call: Alice put in, entity 1\n",
          "roll call: 1 names, the last Alice\n", "roll call: asked for one\n",
          "roll call: client 0 (2 words): roll please\n",
          "roll call: heard its own event, 1 names, asked by please\n",
          "roll call: death 1, user 2 by user 2 with world\n",
          "roll call: developer message at level 1\n",
          "roll call: on \"Stand-in server\", cheats 0, gravity 800, password \"\"\n"}) {
        EXPECT_NE(std::find(printed.begin(), printed.end(), expected), printed.end()) << expected;
    }
    // Mallory is refused with the plug-in's reason, and never comes in.
    json refused;
    // Keeps the last callback record that has a "refused" field. When there is none the value
    // stays null and the comparison after the loop fails.
    for (const json& record : run.OfType("callback")) {
        if (record.contains("refused")) refused = record;
    }
    EXPECT_EQ(refused["refused"], "no Mallory on the roll");
    EXPECT_FALSE(PrintedStartingWith(run, "roll call: Mallory put in"));
    // The bounded variable keeps to its bounds; its HUD greeting and client command arrive.
    ASSERT_EQ(run.OfType("notice").size(), 1u);
    // The script asked for 20 and the variable settled at 8, told in a single change notice with
    // the value kept to its bounds.
    EXPECT_EQ(run.OfType("notice")[0]["value"], "8.000000");
    ASSERT_EQ(run.OfType("hud").size(), 1u);
    EXPECT_EQ(run.OfType("hud")[0]["title"], "welcome");
    ASSERT_EQ(run.OfType("command").size(), 1u);
    EXPECT_EQ(run.OfType("command")[0]["text"], "echo \"1 names\"\n");
    // A frame for each of the eight commands, and two seconds of frames.
    EXPECT_TRUE(PrintedStartingWith(run, "roll call: level over after 140 frames"));
}

TEST(SdkPlugins, TheScorekeeperReadsPlayersAnswersClientsAndQueuesCommands) {
    QL_NEEDS_SDK_PLUGINS();
    // The language is set for slot 1 before Alice connects and never for Bob's slot, so her query
    // is answered with "english" and status 0 and his with an empty value and status 1.
    std::string input =
        "map de_one 4\nclient_cvar 1 cl_language english\n"
        "connect 1 2 Alice STEAM_0:1:5\nconnect 2 3 Bob\nteam 1 3\n";
    // Five kills by user 2, Alice, bring her to the score that sets off the message to everyone,
    // the queued command and the count of 5 told when she leaves.
    for (int i = 0; i < 5; ++i) input += "kill 2 3\n";
    // The wait is a full minute so that the "minute 1" log line is reached; the disconnect comes
    // last because the score is told on leaving.
    input += "client_command 1 score\nwait 60\ndisconnect 1\n";
    const HostRun run = Play(PluginNamed("scorekeeper"), {"-"}, input);
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.OfType("fault"), std::vector<json>{});
    const std::vector<std::string> printed = Printed(run);
    for (const char* expected :
         {"scorekeeper: loaded in cstrike, dedicated 1\n",
          "scorekeeper: Round-based shooter, ticks of 0.0152 s, SayText is 3\n",
          "scorekeeper: de_one, 4 clients at most\n",
          "scorekeeper: Alice (user 2, STEAM_0:1:5) on team 0\n",
          "scorekeeper: query 1 of entity 1: cl_language is \"english\" (status 0)\n",
          "scorekeeper: query 2 of entity 2: cl_language is \"\" (status 1)\n",
          "scorekeeper: user 2 joins team 3\n", "scorekeeper: Alice leaves with 5 frags\n"}) {
        EXPECT_NE(std::find(printed.begin(), printed.end(), expected), printed.end()) << expected;
    }
    const std::vector<json> messages = run.OfType("usermessage");
    ASSERT_EQ(messages.size(), 2u);
    // The message to all lists the four slots of the map, though only two clients are connected.
    // The answer to the "score" command goes to slot 1 alone, the client that asked.
    EXPECT_EQ(messages[0], json::parse(R"({"type":"usermessage","msg_type":3,"name":"SayText",
        "slots":[1,2,3,4],"texts":["Alice has five"]})"));
    EXPECT_EQ(messages[1]["slots"], json::parse("[1]"));
    EXPECT_EQ(messages[1]["texts"], json::parse(R"(["Alice: 5 frags, 0 deaths"])"));
    // The command it queued runs at the end of the frame.
    ASSERT_EQ(run.OfType("server_command").size(), 1u);
    ASSERT_EQ(run.OfType("echo").size(), 1u);
    // The echo proves that the queued command was carried out, where the server_command record
    // shows only that it was queued.
    EXPECT_EQ(run.OfType("echo")[0]["text"], "scorekeeper saw five frags of user 2");
    ASSERT_EQ(run.OfType("print").size(), 2u);
    EXPECT_EQ(run.OfType("print")[0]["text"], "scorekeeper keeps the score here\n");
    std::vector<std::string> logged;
    for (const json& record : run.OfType("log")) logged.push_back(record["text"]);
    // The whole list is compared, so a further log line, such as a second minute, would fail.
    EXPECT_EQ(logged,
              (std::vector<std::string>{"scorekeeper: level starts\n", "scorekeeper: minute 1\n"}));
}

TEST(SdkPlugins, APluginThatCannotGoOnEndsTheRunSayingWhereWithNothingLost) {
    QL_NEEDS_SDK_PLUGINS();
    // The failing command is the third line of the script, after map and connect, which is why
    // each message says <stdin>:3. A plug-in that ends the run through Error gives status 1; a
    // crash or a call past the end of the engine's table gives 3. Both are ordinary exit statuses:
    // the host outlives the plug-in's fault long enough to report it, as RunProgram would give -1
    // for a host killed by a signal.
    const struct {
        const char* command;
        int status;
        const char* message;
    } cases[] = {
        {"roll_call_give_up now", 1,
         "the plug-in ended the run with Error (during a console command, at <stdin>:3): roll "
         "call gives up: now\n"},
        {"roll_call_crash", 3,
         "the plug-in crashed (Segmentation fault, during a console command, at <stdin>:3)"},
        {"roll_call_abort", 3,
         "the plug-in crashed (Aborted, during a console command, at <stdin>:3)"},
        {"roll_call_overrun", 3,
         "the plug-in called slot 100 of IVEngineServer, past the end of its table (during a "
         "console command, at <stdin>:3)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // The echo after the failing command is bait: its record would show that the run went on.
        const HostRun run =
            Play(PluginNamed("roll_call"), {"-"},
                 std::string("map de_one 4\nconnect 1 2 Alice\n") + c.command + "\necho never\n");
        EXPECT_EQ(run.exit_status, c.status);
        // Everything before is there, the message last, and nothing after.
        EXPECT_TRUE(PrintedStartingWith(run, "roll call: active, entity 1"));
        // Reading the records also checks that each line is a complete JSON object, so a last line
        // cut off by the crash would fail the test.
        const std::vector<json> records = run.Records();
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.back()["type"], "error");
        EXPECT_EQ(records.back()["text"], c.message);
        EXPECT_EQ(run.OfType("echo"), std::vector<json>{});
    }
}

TEST(SdkPlugins, TwoPluginsTakeTheirTurnsAndHearEachOthersEvents) {
    QL_NEEDS_SDK_PLUGINS();
    // The roll call is loaded from the command line and becomes plug-in 0, the scorekeeper from
    // the script and becomes 1. The frame counts expected below follow from the script: map,
    // connect, two client commands and plugin_print make the 5 frames the roll call has seen when
    // it is unloaded. The unload and the last client command bring the scorekeeper to 7, and 7
    // frames of 1/66 s are about 0.1 seconds.
    const HostRun run = Play(PluginNamed("roll_call"), {"-"},
                             "plugin_load " + PluginNamed("scorekeeper") +
                                 "\nmap de_one 4\nconnect 1 2 Alice\n"
                                 "client_command 1 roll please\nclient_command 1 score\n"
                                 "plugin_print\nplugin_unload 0\nclient_command 1 roll again\n");
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.OfType("fault"), std::vector<json>{});
    // plugin_print writes a record for each loaded plug-in, in the order of their loading.
    const std::vector<json> plugins = run.OfType("plugin");
    ASSERT_EQ(plugins.size(), 2u);
    EXPECT_EQ(plugins[0]["description"], "Roll call, a test plug-in");
    EXPECT_EQ(plugins[1]["description"], "Scorekeeper, a test plug-in");
    // Each client callback goes to both, in the server's order; the roll call takes "roll",
    // so the scorekeeper never sees it, but hears the event the roll call fires.
    std::vector<std::string> told;
    bool commands_began = false;
    for (const json& record : run.Records()) {
        const bool command = record["type"] == "callback" && record["name"] == "ClientCommand";
        // Once the first ClientCommand record is met the flag stays set. Everything earlier, such
        // as loading and connecting, is skipped, so the expected list below covers only the
        // commands and what follows them.
        commands_began = commands_began || command;
        if (!commands_began) continue;
        if (record["type"] == "turn") told.push_back("turn " + record["plugin"].dump());
        if (command) {
            // Joins the command and the plug-in's answer: "stop" keeps it from the plug-ins after,
            // "continue" passes it on. So "score" appears twice, once for each plug-in, and "roll
            // please" only once.
            told.push_back(record["detail"].get<std::string>() + ": " +
                           record["result"].get<std::string>());
        }
        if (record["type"] == "console") told.push_back(record["text"].get<std::string>());
    }
    // (A callback's record follows what the plug-in did in it; the last plug-in left is 0; no
    // frame runs before the level.)
    EXPECT_EQ(told, (std::vector<std::string>{
                        "roll please: stop", "score: continue", "turn 1", "score: stop", "turn 0",
                        "roll call: unloaded after 5 frames\n", "roll again: continue",
                        "scorekeeper: level over at 0.1 seconds, 7 frames\n"}));
    // Looked up in the whole run and not in told: the event is fired inside the first
    // ClientCommand callback, whose record comes after it, so the line falls before the point
    // where told begins.
    const std::vector<std::string> printed = Printed(run);
    EXPECT_NE(
        std::find(printed.begin(), printed.end(), "scorekeeper: hears the roll call's event\n"),
        printed.end());
    // One unload is the script's plugin_unload, the other comes at the end of the run for the
    // plug-in still loaded.
    EXPECT_EQ(run.OfType("unload").size(), 2u);
}

TEST(SdkPlugins, APausedPluginHearsOnlyItsGameEvents) {
    QL_NEEDS_SDK_PLUGINS();
    // Alice connects and dies while the plug-in is paused, Bob connects after the pause. The
    // plug-in must therefore miss Alice's connecting and still report her death, which reaches it
    // as a game event. The one-second wait falls inside the pause too; its 66 or so frames would
    // show at once in the frame count checked at the end.
    const HostRun run = Play(PluginNamed("roll_call"), {"-"},
                             "map de_one 4\nplugin_pause 0\nconnect 1 2 Alice\n"
                             "kill 2 2 weapon=world\nwait 1\nplugin_unpause 0\nconnect 2 3 Bob\n");
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.OfType("fault"), std::vector<json>{});
    EXPECT_TRUE(PrintedStartingWith(run, "roll call: paused"));
    // The same text for Bob is expected below, so this absence is due to the pause and not to a
    // changed wording.
    EXPECT_FALSE(PrintedStartingWith(run, "roll call: Alice connects"));
    EXPECT_TRUE(PrintedStartingWith(run, "roll call: death 1, user 2"));
    EXPECT_TRUE(PrintedStartingWith(run, "roll call: Bob connects"));
    // The frames of the pause never reached it: two commands' frames before, two after.
    EXPECT_TRUE(PrintedStartingWith(run, "roll call: level over after 3 frames"));
}
