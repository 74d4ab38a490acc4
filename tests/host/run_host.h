// Runs the built quellor-host as a separate process, as an operator does, and collects
// what it prints and its exit status.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct HostRun {
    int exit_status = -1;  // -1 when the program did not end normally (e.g. it crashed)
    int signal = 0;        // the signal that ended it, 0 when it ended normally
    std::string out;
    std::string err;

    // The standard output read as --json lines; a line that is no JSON object fails the test
    // that asks.
    std::vector<nlohmann::json> Records() const;
    // The records of one type, in order.
    std::vector<nlohmann::json> OfType(const std::string& type) const;
};

// How the program's standard streams are set up.
struct HostStreams {
    std::string input;                // all of standard input, then its end
    std::string folder;               // the current folder; "" for the test's
    std::string output_file;          // standard output goes there instead of to run.out
    size_t output_kept = 0;           // when not 0: the test stops reading (and closes) standard
                                      // output after this many bytes, as head does
    bool ignore_broken_pipe = false;  // the program starts with SIGPIPE ignored
};

// Runs quellor-host --strict with args and the streams. The environment is the test's,
// without NO_COLOR.
HostRun RunHost(const std::vector<std::string>& args, const HostStreams& streams);
HostRun RunHost(const std::vector<std::string>& args, const std::string& input = "",
                const std::string& folder = "");

// Runs another program the same way: a test's helper, such as a browser.
HostRun RunProgram(const std::string& program, const std::vector<std::string>& args,
                   const HostStreams& streams = {});

// All of the file at path; "" when it cannot be read.
std::string ReadWholeFile(const std::string& path);

// A script of the tests/host/scripts folder.
std::string Script(const std::string& name);
// Writes text to a new file called name in a temporary folder of this test program's own;
// returns its path.
std::string TemporaryScript(const std::string& name, const std::string& text);
