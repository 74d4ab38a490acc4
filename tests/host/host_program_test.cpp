// Runs quellor-host as a process on small scripts and checks its --json records and its
// exit status.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/host/run_host.h"

namespace {

using nlohmann::json;

// Gives one text field of each record, in the order of the records, so that a whole sequence can
// be compared at once. A record without the field, or with a value that is no string, throws and
// so fails the test.
std::vector<std::string> Field(const std::vector<json>& records, const char* field) {
    std::vector<std::string> values;
    for (const json& record : records) values.push_back(record.at(field).get<std::string>());
    return values;
}

// Binary mode keeps the line endings as they are on disk, so the comparison is byte for byte. A
// file that cannot be opened gives an empty text, which then shows up as a mismatch in the caller.
std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(HostProgram, LoadsThePluginBuiltBesideIt) {
    const HostRun run = RunHost({"--json"}, "");
    EXPECT_EQ(run.exit_status, 0) << run.err;

    const std::vector<json> records = run.Records();
    // Guards front() and back() below, which are undefined on an empty vector. The floor of eight
    // matches the eight interface requests alone; the exact counts are checked by type further
    // down.
    ASSERT_GE(records.size(), 8u);
    EXPECT_EQ(records.front(), json::parse(R"({"type":"request","factory":"game",
        "version":"PlayerInfoManager001","given":true})"));
    // The order matters as well as the names: WithheldInterfaces derives its request counts from
    // the positions in this list.
    EXPECT_EQ(Field(run.OfType("request"), "version"),
              (std::vector<std::string>{"PlayerInfoManager001", "VEngineServer021",
                                        "GAMEEVENTSMANAGER001", "VFileSystem012",
                                        "ISERVERPLUGINHELPERS001", "EngineTraceServer003",
                                        "VEngineRandom001", "VEngineCvar002"}));
    const std::vector<json> registered = run.OfType("register");
    // The count is that of the plug-in's variables. It appears again in WithheldInterfaces and
    // ShippedCfgSetsEveryVariableToItsDefault, so adding or removing a variable means changing all
    // three.
    ASSERT_EQ(registered.size(), 42u);
    EXPECT_EQ(registered.front(), json::parse(R"({"type":"register","name":"ql_hudmsg_time",
        "flags":262144})"));
    EXPECT_EQ(registered.back()["name"], "ql_headshot");
    EXPECT_EQ(run.OfType("console"), (std::vector<json>{json::parse(
                                         R"({"type":"console","level":"msg",
                                         "text":"Quellor V0.2b Alpha 1 By Vexmire\n"})")}));
    const std::vector<json> loads = run.OfType("load");
    ASSERT_EQ(loads.size(), 1u);
    EXPECT_TRUE(loads[0]["ok"].get<bool>());
    // The end of the input ends the run, and the plug-in is unloaded without any command asking
    // for it.
    EXPECT_EQ(records.back(), json::parse(R"({"type":"unload"})"));
}

// Takes one interface away at a time. The plug-in cannot load without some of them, and loads with
// less to offer without the others.
TEST(HostProgram, WithheldInterfaces) {
    struct Case {
        const char* withheld;
        bool loads;
        // How far the loading gets. Requests stop at the first missing interface that the plug-in
        // needs: VEngineServer021 is second in the order, so 2 are made, and VEngineRandom001 is
        // seventh, so 7. When the load succeeds all 8 are made.
        size_t requests;
        // No variable is registered when the load fails, nor when it succeeds without
        // VEngineCvar002, the interface the variables are registered through.
        size_t registers;
        bool warns;
    } cases[] = {
        {"VEngineServer021", false, 2, 0, false},
        {"VEngineRandom001", false, 7, 0, false},
        {"VEngineCvar002", true, 8, 0, false},
        {"PlayerInfoManager001", true, 8, 42, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.withheld);
        // The script name - stands for standard input, which is empty here, so the exit status
        // depends on the load alone.
        const HostRun run = RunHost({"--json", "--without", c.withheld, "-"}, "");
        EXPECT_EQ(run.exit_status, c.loads ? 0 : 1) << run.err;
        const std::vector<json> requests = run.OfType("request");
        ASSERT_EQ(requests.size(), c.requests);
        // A failed load ends with the request that was refused. A successful one ends with
        // VEngineCvar002, the last in the order, whether or not that is the one withheld.
        EXPECT_EQ(requests.back()["version"], c.loads ? "VEngineCvar002" : c.withheld);
        for (const json& request : requests) {
            // Exactly the withheld interface is refused; every other request made before or after
            // it is still granted.
            EXPECT_EQ(request["given"].get<bool>(), request["version"] != c.withheld);
        }
        EXPECT_EQ(run.OfType("register").size(), c.registers);
        const std::vector<json> loads = run.OfType("load");
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0]["ok"].get<bool>(), c.loads);
        // A plug-in whose Load fails is unloaded again, and the failure is reported.
        EXPECT_EQ(run.OfType("unload").size(), 1u);
        EXPECT_EQ(run.OfType("error").size(), c.loads ? 0u : 1u);
        const std::vector<json> console = run.OfType("console");
        // A successful load prints its banner, and the missing player info manager puts a warning
        // before it, which makes 2. A failed load prints nothing to the console.
        EXPECT_EQ(console.size(), c.loads ? (c.warns ? 2u : 1u) : 0u);
        if (c.warns) {
            EXPECT_EQ(console[0], json::parse(R"({"type":"console","level":"warning",
                "text":"Unable to load playerinfomanager, ignoring\n"})"));
        }
    }
}

TEST(HostProgram, WithoutTheVariableInterfaceTheVariablesAreUnknown) {
    const HostRun run = RunHost({"--json", "--without", "VEngineCvar002"}, "ql_prepare\n");
    // The status comes from the unknown command, not from the load: WithheldInterfaces shows that
    // the plug-in loads without this interface and that an empty script then exits with 0.
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_EQ(run.OfType("error"), (std::vector<json>{json::parse(R"({"type":"error",
        "file":"<stdin>","line":1,"text":"unknown command \"ql_prepare\""})")}));
}

TEST(HostProgram, PrintsAndSetsVariables) {
    const HostRun run = RunHost({"--json", Script("variables.txt")});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    const std::vector<json> printed = run.OfType("cvar");
    // Five variables printed one by one, then five from cvarlist. The indexes below depend on that
    // split, so a line added to variables.txt can shift them.
    ASSERT_EQ(printed.size(), 10u);
    EXPECT_EQ(printed[0], json::parse(R"({"type":"cvar","name":"ql_prepare","value":"1",
        "default":"1","flags":262144,"help":"[QL] Enable PrepareToFight Sound"})"));
    // Names are found without regard to letter case; values are texts as given.
    EXPECT_EQ(printed[1]["value"], "0");
    // The $rn stays as written: the variable holds the text, and printing it fills nothing in.
    EXPECT_EQ(printed[2]["value"], "Round $rn: go");
    EXPECT_EQ(printed[2]["default"], "PREPARE TO FIGHT !!! Round $rn");
    EXPECT_EQ(printed[3]["value"], "");
    EXPECT_EQ(printed[4]["value"], "2.9");
    // cvarlist: the matching variables in the order the engine received them.
    EXPECT_EQ(Field(std::vector<json>(printed.begin() + 5, printed.end()), "name"),
              (std::vector<std::string>{"ql_hudmsg_time", "ql_hudmsg_alpha", "ql_hudmsg_blue",
                                        "ql_hudmsg_green", "ql_hudmsg_red"}));
    // Each value set is told to the console once, with the text before.
    EXPECT_EQ(
        run.OfType("notice"),
        (std::vector<json>{
            json::parse(R"({"type":"notice","name":"ql_prepare","old":"1","value":"0"})"),
            json::parse(R"({"type":"notice","name":"ql_prepare_hudmsg",
            "old":"PREPARE TO FIGHT !!! Round $rn","value":"Round $rn: go"})"),
            json::parse(R"({"type":"notice","name":"ql_prepare_sound","old":"misc/prepare.wav",
            "value":""})"),
            json::parse(R"({"type":"notice","name":"ql_hudmsg_time","old":"1","value":"2.9"})")}));
}

TEST(HostProgram, ReportsEachFailedCommandWithFileAndLine) {
    const std::string script = Script("errors.txt");
    const HostRun run = RunHost({"--json", script});
    EXPECT_EQ(run.exit_status, 1);

    const struct {
        int line;
        const char* text;
    } expected[] = {
        {2, "unknown command \"bogus_command\""},
        {3, "wrong number of arguments; usage: map NAME [MAXPLAYERS]"},
        {4, "MAXPLAYERS must be a whole number from 1 to 255, not \"0\""},
        {5, "MAXPLAYERS must be a whole number from 1 to 255, not \"256\""},
        {6, "MAXPLAYERS must be a whole number from 1 to 255, not \"many\""},
        {7, "no map is running; start one with map NAME"},
        {9, "SLOT must be a whole number from 1 to 4, not \"5\""},
        {10, "SLOT must be a whole number from 1 to 4, not \"0\""},
        {11, "USERID must be a whole number from -2147483648 to 2147483647, not \"99999999999\""},
        {12, "wrong number of arguments; usage: connect SLOT USERID NAME [NETWORKID]"},
        {13, "no player is connected in slot 1"},
        {14, "no player is connected in slot 2"},
        {15, "wrong number of arguments; usage: kill KILLER VICTIM [headshot] [weapon=W]"},
        {16, "KILLER must be a whole number from -2147483648 to 2147483647, not \"x\""},
        {17, "kill takes headshot and weapon=W once each after the user ids, not \"headshot\""},
        {18, "kill takes headshot and weapon=W once each after the user ids, not \"weapon\""},
        {19, "wrong number of arguments; usage: event NAME [KEY=VALUE ...]"},
        {20, "event values are written KEY=VALUE, not \"userid\""},
        {21,
         "wrong number of arguments; usage: ql_prepare [VALUE] (quote a value that holds "
         "blanks)"},
        {22, "missing closing quote"},
        {23, "the plug-in is not paused"},
        {24,
         "cannot load the plug-in: ./quellor.so: cannot open shared object file: No such file "
         "or directory"},
    };
    const std::vector<json> errors = run.OfType("error");
    // The loop walks the errors and indexes expected by the same position, so an additional error
    // would read past the end of the table.
    ASSERT_EQ(errors.size(), std::size(expected));
    for (size_t i = 0; i < errors.size(); ++i) {
        SCOPED_TRACE("line " + std::to_string(expected[i].line));
        // The whole record is compared, so a field added to the error records fails here too, not
        // only a changed text.
        EXPECT_EQ(errors[i], (json{{"type", "error"},
                                   {"file", script},
                                   {"line", expected[i].line},
                                   {"text", expected[i].text}}));
    }
    // The failed commands changed nothing: one level started (line 8), the variable kept
    // its value, the plug-in stayed loaded once.
    EXPECT_EQ(run.OfType("listener").size(), 3u);  // subscribe; unsubscribe twice at the end
    const std::vector<json> printed = run.OfType("cvar");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0]["value"], "1");
    // One load, and the one of line 24 that found no library.
    const std::vector<json> loads = run.OfType("load");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_TRUE(loads[0]["ok"]);
    EXPECT_FALSE(loads[1]["ok"]);
}

TEST(HostProgram, SplitsLinesAsTheConsoleDoes) {
    const HostRun run = RunHost({"--json", Script("syntax.txt")});
    // A line split in the wrong place would leave a fragment to run as a command of its own. An
    // unknown command makes the status 1, so this check catches what the list of echoes might not.
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(Field(run.OfType("echo"), "text"),
              (std::vector<std::string>{"one", "two", "three; still three", "four // not a comment",
                                        "five words here", "six", "seven", " eight", "nine ten"}));
}

TEST(HostProgram, ExecLooksBesideTheScriptAndReportsInsideTheConfig) {
    const std::string outer = Script("exec_outer.txt");
    // Run from a folder that holds none of the scripts.
    const HostRun run = RunHost({"--json", outer}, "", "/");
    EXPECT_EQ(run.exit_status, 1);
    const std::vector<json> errors = run.OfType("error");
    // Five failures in all, in the order they happen. The counting matters for the last one: a
    // nesting that goes too deep is reported once, not again at each level on the way out.
    ASSERT_EQ(errors.size(), 5u) << run.out;
    EXPECT_EQ(errors[0], (json{{"type", "error"},
                               {"file", Script("configs/inner.cfg")},
                               {"line", 2},
                               {"text", "unknown command \"ql_this_fails\""}}));
    EXPECT_EQ(errors[1], (json{{"type", "error"},
                               {"file", outer},
                               {"line", 4},
                               {"text",
                                "cannot open \"configs/missing.cfg\": no such file (looked "
                                "in the current folder and in \"" +
                                    std::string(QL_HOST_SCRIPTS) + "\")"}}));
    // Neither a device nor a folder is read.
    EXPECT_EQ(errors[2]["text"],
              "cannot open \"/dev/zero\": not a regular file (a device, a pipe or the like)");
    EXPECT_EQ(errors[3]["text"], "cannot open \"configs\": a folder, not a file");
    // An error is placed in the file that holds the failing line, so this one names the cfg and
    // not the outer script that started the nesting.
    EXPECT_EQ(errors[4]["file"], Script("configs/self.cfg"));
    EXPECT_NE(errors[4]["text"].get<std::string>().find("nested more than 32 deep"),
              std::string::npos);
    // The config's setting took effect and the run went on after every failure.
    const std::vector<json> printed = run.OfType("cvar");
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0]["value"], "0");
    // The echo comes after the failures, so its record shows that neither a missing file nor the
    // nesting limit ends the outer script.
    EXPECT_EQ(Field(run.OfType("echo"), "text"), std::vector<std::string>{"after"});
    // A command of the server's own, in a cfg, is skipped, and that is no failure.
    EXPECT_EQ(Field(run.OfType("skipped"), "file"),
              std::vector<std::string>{Script("configs/inner.cfg")});
}

TEST(HostProgram, PluginCommands) {
    const HostRun run = RunHost({"--json", Script("plugin.txt")});
    EXPECT_EQ(run.exit_status, 1);
    const std::vector<json> printed = run.OfType("plugin");
    // The plug-in is printed twice in the script; the count covers both and the fields are checked
    // on the first.
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0], json::parse(R"({"type":"plugin","index":0,
        "description":"Quellor V0.2 Alpha 1, by Vexmire"})"));
    const std::vector<json> errors = run.OfType("error");
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(errors[0]["text"], "the plug-in is paused already");
    EXPECT_EQ(errors[1]["text"], "no plug-in is loaded");
    EXPECT_EQ(errors[2]["text"], "unknown command \"ql_prepare\"");  // withdrawn at unload
    // This is the failed load, whose record is loads[1] below. Its text is left unchecked here, as
    // errors.txt already covers the wording for a library that cannot be opened.
    EXPECT_EQ(errors[3]["line"], 11);
    const std::vector<json> loads = run.OfType("load");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1], json::parse(R"({"type":"load","path":"/nonexistent/quellor.so",
        "ok":false})"));
    // A library that cannot be opened is never unloaded, unlike one whose Load fails (see
    // WithheldInterfaces). With nothing loaded at the end of the run, the script's own unload is
    // the only one.
    EXPECT_EQ(run.OfType("unload").size(), 1u);
}

TEST(HostProgram, ExitStatus) {
    const struct {
        std::vector<std::string> args;
        std::string input;
        // 0 when everything that ran succeeded, 1 when a command failed or the script or plug-in
        // could not be opened, 2 when the arguments themselves are refused. After quit nothing
        // more runs, so the unknown command that follows it in one case does not count.
        int status;
    } cases[] = {
        {{"--json"}, "echo fine\n", 0},
        {{"--json"}, "echo fine\nnot_a_command\necho still runs\n", 1},
        {{"--json", "--no-plugin"}, "quit\nnot_a_command\n", 0},
        {{"--json", "/nonexistent/script.txt"}, "", 1},
        {{"--help"}, "", 0},
        {{"--version"}, "", 0},
        {{"--bogus"}, "", 2},
        {{"--seed", "x"}, "", 2},
        {{"--color", "blue"}, "", 2},
        {{"--plugin", "x.so", "--no-plugin"}, "", 2},
        {{"--plugin", "/nonexistent/quellor.so", "--json"}, "", 1},
        // A mode that plays nothing refuses what only a played evening uses.
        {{"--write-cfg", "-", "match.txt"}, "", 2},
        {{"--write-cfg", "-", "--json"}, "", 2},
        {{"--write-cfg", "-", "--no-plugin"}, "", 2},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& arg : c.args) shown += arg + " ";
        // The cases differ only in their data, so the trace names the arguments and the input of
        // the one that failed.
        SCOPED_TRACE(shown + "with input: " + c.input);
        const HostRun run = RunHost(c.args, c.input);
        EXPECT_EQ(run.exit_status, c.status) << run.err;
    }
}

TEST(HostProgram, TellsTheReleaseItIs) {
    const HostRun run = RunHost({"--version"});
    // The literals are joined at compile time, so QL_RELEASE_VERSION has to be defined as a quoted
    // string.
    EXPECT_EQ(run.out, "quellor-host " QL_RELEASE_VERSION "\n");
    EXPECT_EQ(run.err, "");
}

TEST(HostProgram, TextsThatAreNoValidUtf8StayValidJson) {
    const HostRun run = RunHost(
        {"--json"}, "echo caf\xc3\xa9 \xff\xfe\nql_prepare_sound x\xc0y\nql_prepare_sound\n");
    EXPECT_EQ(run.exit_status, 0);
    // Valid UTF-8 passes unchanged, and each byte that cannot be part of it becomes U+FFFD, the
    // bytes ef bf bd. The é stays, while ff fe turns into two replacement characters.
    EXPECT_EQ(Field(run.OfType("echo"), "text"),
              std::vector<std::string>{"caf\xc3\xa9 \xef\xbf\xbd\xef\xbf\xbd"});
    const std::vector<json> printed = run.OfType("cvar");
    ASSERT_EQ(printed.size(), 1u);
    // Only the byte c0 is replaced. The y after it survives, so a bad byte does not swallow the
    // character that follows.
    EXPECT_EQ(printed[0]["value"], "x\xef\xbf\xbdy");
}

TEST(HostProgram, ShippedCfgIsWhatThePluginRegisters) {
    // The - sends the cfg to standard output, so the check leaves the shipped file untouched.
    const HostRun run = RunHost({"--write-cfg", "-"});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.out, ReadFile(std::string(QL_SOURCE_DIR) + "/examples/quellor.cfg"))
        << "regenerate it: quellor-host --write-cfg examples/quellor.cfg";
}

TEST(HostProgram, ShippedCfgSetsEveryVariableToItsDefault) {
    const std::string cfg = std::string(QL_SOURCE_DIR) + "/examples/quellor.cfg";
    std::string input;
    // Every variable away from its default, then the cfg, then all printed.
    const HostRun defaults = RunHost({"--json"}, "cvarlist\n");
    // The names come from the running program rather than from a list here, so a new variable is
    // changed as well. Without this step a variable that the cfg leaves out would still hold its
    // default and pass unnoticed.
    for (const json& variable : defaults.OfType("cvar")) {
        input += variable["name"].get<std::string>() + " changed\n";
    }
    input += "exec " + cfg + "\ncvarlist\n";
    const HostRun run = RunHost({"--json"}, input);
    EXPECT_EQ(run.exit_status, 0) << run.err;
    const std::vector<json> printed = run.OfType("cvar");
    // Without the count, an empty list would pass, as the loop below would have nothing to
    // compare.
    ASSERT_EQ(printed.size(), 42u);
    for (const json& variable : printed) {
        // Both sides are texts, so the cfg has to write a default exactly as registered: 1.0 for a
        // default of 1 would fail.
        EXPECT_EQ(variable["value"], variable["default"]) << variable["name"];
    }
}

}  // namespace
