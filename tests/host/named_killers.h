// Whether the streak messages of a replayed log name the killer of their own log line: reads
// the --json records of quellor-host --log beside the logs themselves.
#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

struct KillerNaming {
    size_t streaks = 0;               // streak messages, each once for the log line that set it off
    size_t killer = 0;                // naming the killer of their own log line
    size_t unknown = 0;               // naming "(unknown)": the killer had no slot
    size_t other = 0;                 // naming somebody else
    size_t unseated = 0;              // "no free client slot" warnings
    std::vector<std::string> others;  // the first few naming somebody else: "FILE:LINE: title"
    std::string error;                // a record that names no line of the logs
};

// A name as the records write it: a name the server cut inside a character, or one written
// in a single-byte code page, holds bytes that are not UTF-8, which the records show as
// U+FFFD.
std::string AsRecorded(std::string_view name);

// Counts over the records (one --json record a line) of a replay of the logs at paths, in
// that order. Streak messages are told by the plug-in's default titles ("$mk : MULTI-KILL"
// and the others of the ladder).
KillerNaming CountKillerNaming(const std::vector<std::string>& paths, std::istream& records);
