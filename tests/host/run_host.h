// Runs the built quellor-host as a separate process, as an operator does, and collects
// what it prints and its exit status.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

struct HostRun {
    int exit_status = -1;  // -1 when the program did not end normally (e.g. it crashed)
    std::string out;
    std::string err;

    // The standard output read as --json lines; a line that is no JSON object fails the test
    // that asks.
    std::vector<nlohmann::json> Records() const;
    // The records of one type, in order.
    std::vector<nlohmann::json> OfType(const std::string& type) const;
};

// Runs quellor-host with args, input on its standard input, in folder (the test's current
// folder when empty). The environment is the test's, without NO_COLOR.
HostRun RunHost(const std::vector<std::string>& args, const std::string& input = "",
                const std::string& folder = "");

// A script of the tests/host/scripts folder.
std::string Script(const std::string& name);
