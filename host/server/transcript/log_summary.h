// What a replayed evening of server logs came to: its lines, players, levels, rounds and the
// announcements that reached clients.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/server/transcript/source_place.h"

namespace host {

struct LogSummary {
    // The few first line numbers kept of each sort of line that is listed by number.
    static constexpr size_t kLinesListed = 5;

    bool several_files = false;
    size_t lines = 0;  // every line read
    size_t acted = 0;  // log lines that ran commands
    // Log lines that ran nothing, by kind ("chat", "cvar", ...), in the order of the kinds.
    std::map<std::string_view, size_t> skipped;
    size_t not_log = 0;  // lines without the log prefix
    std::vector<SourcePlace> not_log_first;
    size_t unparsed = 0;  // lines with the prefix (or its start) that do not read
    std::vector<SourcePlace> unparsed_first;
    size_t players = 0;  // people seen (the server not counted)
    size_t levels = 0;
    size_t rounds = 0;
    // Announcements that reached at least one client, by kind, in the plug-in's order.
    std::vector<std::pair<std::string, size_t>> announcements;
};

}  // namespace host
