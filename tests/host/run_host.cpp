// Starting quellor-host with pipes on its standard streams (POSIX).
#include "tests/host/run_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>

// Runs a program in a child process with pipes on its standard streams and gathers what it prints
// and how it ended. Both RunHost forms end in RunProgram, which forks, feeds all of the input,
// reads both outputs until they close, and only then waits for the child. Records and OfType read
// the collected output afterwards as JSON lines.
std::string Script(const std::string& name) { return std::string(QL_HOST_SCRIPTS) + "/" + name; }

std::string ReadWholeFile(const std::string& path) {
    // A file that cannot be opened yields no characters, so the result is "", the same as for an
    // empty file.
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string TemporaryScript(const std::string& name, const std::string& text) {
    // A folder of this test program's own: other runs of the suite share the temporary folder.
    const std::string folder = testing::TempDir() + "quellor_scripts_" + std::to_string(getpid());
    // For a second script of the same process the folder is already there, and the failing call
    // changes nothing.
    mkdir(folder.c_str(), 0700);
    const std::string path = folder + "/" + name;
    // The unnamed stream is closed at the end of this statement, so the text is in the file before
    // the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::vector<nlohmann::json> HostRun::Records() const {
    std::vector<nlohmann::json> records;
    std::istringstream lines(out);
    std::string line;
    while (std::getline(lines, line)) {
        // With exceptions turned off, a line that does not parse becomes a discarded value, which
        // is no object, so the expectation below reports it with its text.
        nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        EXPECT_TRUE(record.is_object()) << "not a JSON object: " << line;
        records.push_back(std::move(record));
    }
    return records;
}

std::vector<nlohmann::json> HostRun::OfType(const std::string& type) const {
    std::vector<nlohmann::json> found;
    for (nlohmann::json& record : Records()) {
        // A record without a "type" counts as "", so it matches no named type.
        if (record.value("type", "") == type) found.push_back(std::move(record));
    }
    return found;
}

HostRun RunHost(const std::vector<std::string>& args, const std::string& input,
                const std::string& folder) {
    HostStreams streams;
    streams.input = input;
    streams.folder = folder;
    return RunHost(args, streams);
}

HostRun RunHost(const std::vector<std::string>& args, const HostStreams& streams) {
    // Our own plug-in is held to the house rules besides a real engine's.
    std::vector<std::string> strict{"--strict"};
    strict.insert(strict.end(), args.begin(), args.end());
    return RunProgram(QL_HOST_PROGRAM, strict, streams);
}

HostRun RunProgram(const std::string& program_path, const std::vector<std::string>& args,
                   const HostStreams& streams) {
    int in_pipe[2], out_pipe[2], err_pipe[2];
    if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0 || pipe(err_pipe) != 0) return {};

    const pid_t child = fork();
    if (child == 0) {
        dup2(in_pipe[0], 0);
        if (streams.output_file.empty()) {
            dup2(out_pipe[1], 1);
        } else {
            // Opened before the change of folder below, so a relative path is meant from the
            // test's folder.
            const int file = open(streams.output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (file < 0 || dup2(file, 1) < 0) _exit(127);
            close(file);
        }
        dup2(err_pipe[1], 2);
        for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1], err_pipe[0], err_pipe[1]})
            close(fd);
        // _exit leaves without running the exit handlers and flushing the buffers copied from the
        // test program.
        if (!streams.folder.empty() && chdir(streams.folder.c_str()) != 0) _exit(127);
        unsetenv("NO_COLOR");
        // A disposition of ignore is kept across exec; the default is what a shell gives.
        std::signal(SIGPIPE, streams.ignore_broken_pipe ? SIG_IGN : SIG_DFL);
        std::vector<char*> argv;
        std::string program = program_path;
        argv.push_back(&program[0]);
        // execv wants writable strings and a null pointer at the end; the copies stay alive until
        // the program is replaced.
        std::vector<std::string> copies = args;
        for (std::string& arg : copies) argv.push_back(&arg[0]);
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        _exit(127);
    }
    // The parent must drop its copies of the child's ends: while it held a write end itself,
    // reading the output would never come to an end.
    close(in_pipe[0]);
    close(out_pipe[1]);
    close(err_pipe[1]);

    HostRun run;
    // Small inputs fit the pipe at once; the program reads them before it writes much. A
    // program that stops reading before the end fails the write, not the test.
    std::signal(SIGPIPE, SIG_IGN);
    size_t written = 0;
    while (written < streams.input.size()) {
        const ssize_t n =
            write(in_pipe[1], streams.input.data() + written, streams.input.size() - written);
        if (n <= 0) break;
        written += static_cast<size_t>(n);
    }
    // Closing gives the program its end of input, also when the input is empty.
    close(in_pipe[1]);

    pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
    std::string* sinks[2] = {&run.out, &run.err};
    int open_streams = 2;
    while (open_streams > 0) {
        // Waits on both outputs at once, so a program that fills one pipe while the other is
        // silent is not held up.
        if (poll(fds, 2, -1) < 0) break;
        for (int i = 0; i < 2; ++i) {
            // poll skips a negative descriptor, which marks a closed stream. A stream that ended
            // with nothing left may report POLLHUP without POLLIN, and must still be read to see
            // its end.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[4096];
            const ssize_t n = read(fds[i].fd, buffer, sizeof(buffer));
            if (n > 0) sinks[i]->append(buffer, static_cast<size_t>(n));
            // Checked after a whole read is added, so with output_kept 10 a first read of 4096
            // bytes is kept entire.
            const bool enough =
                i == 0 && streams.output_kept > 0 && run.out.size() >= streams.output_kept;
            if (n <= 0 || enough) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open_streams;
            }
        }
    }
    int status = 0;
    waitpid(child, &status, 0);
    run.exit_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return run;
}
