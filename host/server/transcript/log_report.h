// How a replayed log shows: the --json records of its lines, warnings and summary, and the
// summary's lines for people.
#pragma once

#include <string>
#include <vector>

#include "host/server/transcript/log_summary.h"
#include "host/server/transcript/transcript.h"

namespace host {

// Each appends one record to line, without a line break.
void AppendLogRecord(const LogOrigin& origin, const std::string& commands, std::string& line);
void AppendWarningRecord(const SourcePlace& place, const std::string& text, std::string& line);
void AppendLogSummaryRecord(const LogSummary& summary, std::string& line);

// The summary as lines of text, without line breaks.
std::vector<std::string> LogSummaryLines(const LogSummary& summary);

}  // namespace host
