// What quellor-host takes as a script, how it reads standard input, and what it does when its
// output cannot be written: run as a process on files, devices, pipes and a terminal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>

#include "tests/host/run_host.h"

namespace {

using nlohmann::json;

// count echo commands, then a command that fails: its error shows whether the run got there.
std::string ManyEchoesThenAFailure(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "echo line " + std::to_string(i) + "\n";
    return text + "bogus_at_the_end\n";
}

TEST(ScriptArguments, WhatCannotBeRunStopsTheRunBeforeAnythingStarts) {
    const std::string good = TemporaryScript("good.txt", "echo good\n");
    const struct {
        std::string script;
        std::string reason;
    } cases[] = {
        {QL_HOST_SCRIPTS, "a folder, not a file"},
        {"/dev/zero", "not a regular file (a device, a pipe or the like); - reads standard input"},
        {"/dev/null", "not a regular file (a device, a pipe or the like); - reads standard input"},
        {"/nonexistent/script.txt", "no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // Even a good script before it does not run.
        const HostRun json_run = RunHost({"--json", good, c.script});
        EXPECT_EQ(json_run.exit_status, 1);
        EXPECT_EQ(json_run.Records(),
                  (std::vector<json>{
                      {{"type", "error"},
                       {"file", "(command line)"},
                       {"line", 0},
                       {"text", "cannot run the script \"" + c.script + "\": " + c.reason}}}));
        const HostRun human_run = RunHost({"--color", "never", good, c.script});
        EXPECT_EQ(human_run.exit_status, 1);
        EXPECT_EQ(human_run.out, "");
        EXPECT_EQ(human_run.err, "(command line):0: cannot run the script \"" + c.script +
                                     "\": " + c.reason + "\n");
    }
}

TEST(ScriptArguments, ADashReadsStandardInputBetweenTheScripts) {
    const std::string first = TemporaryScript("first.txt", "echo first\n");
    const std::string last = TemporaryScript("last.txt", "echo last\n");
    const HostRun run = RunHost({"--json", first, "-", last}, "echo typed\r\necho piped\n");
    EXPECT_EQ(run.exit_status, 0) << run.err;
    std::vector<std::string> echoed;
    for (const json& echo : run.OfType("echo")) echoed.push_back(echo["text"]);
    EXPECT_EQ(echoed, (std::vector<std::string>{"first", "typed", "piped", "last"}));
}

TEST(ScriptArguments, AnOverlongLineIsSkippedAndTheRunGoesOn) {
    const std::string script = TemporaryScript(
        "long_line.txt", "echo " + std::string(70 * 1024, 'x') + "\necho after\n" +
                             std::string(65 * 1024, 'y'));  // the last line without its end
    const HostRun run = RunHost({"--json", script});
    EXPECT_EQ(run.exit_status, 1);
    const std::vector<json> errors = run.OfType("error");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], (json{{"type", "error"},
                               {"file", script},
                               {"line", 1},
                               {"text", "a line of more than 65536 bytes; it is skipped"}}));
    EXPECT_EQ(errors[1]["line"], 3);
    ASSERT_EQ(run.OfType("echo").size(), 1u);
    EXPECT_EQ(run.OfType("echo")[0]["text"], "after");
}

TEST(HostOutput, AFailedWriteIsReportedAndEndsTheRunAtOnce) {
    const std::string script = TemporaryScript("full.txt", ManyEchoesThenAFailure(10));
    const struct {
        std::vector<std::string> args;
        int status;
    } cases[] = {
        {{"--json", script}, 1},
        {{"--color=never", script}, 1},
        {{"--write-cfg", "-"}, 1},
        // A check without its findings has no verdict.
        {{"--check", Script("checks/every_finding.cfg")}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        HostStreams streams;
        streams.output_file = "/dev/full";
        const HostRun run = RunHost(c.args, streams);
        EXPECT_EQ(run.exit_status, c.status);
        // Only the report: the failing command at the end of the script never ran.
        EXPECT_EQ(run.err, "quellor-host: cannot write to standard output: " +
                               std::string(strerror(ENOSPC)) + "\n");
    }
}

TEST(HostOutput, AReaderThatGoesAwayEndsTheRunQuietly) {
    // Far more than a pipe holds, so the program is still writing when the reader goes.
    const std::string script = TemporaryScript("closed.txt", ManyEchoesThenAFailure(50000));
    for (const char* format : {"--json", "--color=never"}) {
        SCOPED_TRACE(format);
        HostStreams streams;
        streams.output_kept = 1;
        // As most programs do, it ends by SIGPIPE.
        const HostRun ended = RunHost({format, script}, streams);
        EXPECT_EQ(ended.signal, SIGPIPE);
        EXPECT_EQ(ended.err, "");
        // Where SIGPIPE is ignored it sees the closed pipe, stops and says nothing.
        streams.ignore_broken_pipe = true;
        const HostRun stopped = RunHost({format, script}, streams);
        EXPECT_EQ(stopped.signal, 0);
        EXPECT_EQ(stopped.exit_status, 1);
        EXPECT_EQ(stopped.err, "");
    }
}

// A session at a terminal: standard input is a pseudo-terminal, standard output a pipe.
class TerminalSession {
public:
    TerminalSession() {
        int out_pipe[2];
        int slave = -1;
        if (openpty(&m_Master, &slave, nullptr, nullptr, nullptr) != 0 || pipe(out_pipe) != 0) {
            return;
        }
        m_Child = fork();
        if (m_Child == 0) {
            dup2(slave, 0);
            dup2(out_pipe[1], 1);
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 2);  // the prompts
            for (int fd : {slave, m_Master, out_pipe[0], out_pipe[1], null}) close(fd);
            char program[] = QL_HOST_PROGRAM;
            char json_flag[] = "--json";
            char* argv[] = {program, json_flag, nullptr};
            execv(program, argv);
            _exit(127);
        }
        close(slave);
        close(out_pipe[1]);
        m_Out = out_pipe[0];
    }
    ~TerminalSession() {
        close(m_Master);
        close(m_Out);
        if (m_Child > 0) waitpid(m_Child, nullptr, 0);
    }

    bool Started() const { return m_Child > 0; }
    void Type(const std::string& line) {
        ASSERT_EQ(write(m_Master, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }
    // Reads the output until a line holds text; false when the program ends first, or
    // writes nothing for a long while (it waits for input that will not come).
    bool AwaitLine(const std::string& text) {
        for (;;) {
            const size_t found = m_Seen.find(text);
            if (found != std::string::npos) {
                m_Seen.erase(0, found + text.size());
                return true;
            }
            pollfd out = {m_Out, POLLIN, 0};
            if (poll(&out, 1, 60 * 1000) <= 0) return false;
            char buffer[4096];
            const ssize_t n = read(m_Out, buffer, sizeof(buffer));
            if (n <= 0) return false;
            m_Seen.append(buffer, static_cast<size_t>(n));
        }
    }
    int ExitStatus() {
        int status = 0;
        waitpid(m_Child, &status, 0);
        m_Child = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    int m_Master = -1;
    int m_Out = -1;
    pid_t m_Child = -1;
    std::string m_Seen;
};

TEST(HostInput, AtATerminalEachLineRunsAsItIsEntered) {
    TerminalSession session;
    ASSERT_TRUE(session.Started());
    // Each answer comes while the terminal is still open: the line ran, and its records went
    // out before the program waited for the next.
    ASSERT_TRUE(session.AwaitLine(R"("text":"Quellor V0.2b Alpha 1 By Vexmire\n"})"));
    session.Type("echo one\n");
    ASSERT_TRUE(session.AwaitLine(R"({"type":"echo","text":"one"})"));
    session.Type("ql_prepare 0; ql_prepare\n");
    ASSERT_TRUE(session.AwaitLine(R"("name":"ql_prepare","value":"0")"));
    session.Type("quit\n");
    ASSERT_TRUE(session.AwaitLine(R"({"type":"unload"})"));
    EXPECT_EQ(session.ExitStatus(), 0);
}

}  // namespace
