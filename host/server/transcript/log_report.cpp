// The records and lines of a replayed log.
#include "host/server/transcript/log_report.h"

#include "host/server/transcript/json_writer.h"

namespace host {

namespace {

// "1 level", "2 levels".
template <typename Number>
std::string Counted(Number count, const std::string& word) {
    // Only a count of exactly 1 leaves the word bare, so 0 gives "0 levels". The plural is a plain
    // "s", so word has to be one that takes it.
    return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// A line number, or "FILE:LINE" when the evening has several logs.
std::string PlaceText(const SourcePlace& place, bool several_files) {
    return several_files ? place.file + ":" + std::to_string(place.line)
                         : std::to_string(place.line);
}

// The element type depends on several_files: strings such as ["a.log:12"] when it is set, bare
// numbers such as [12] when not. No places give [].
void AppendPlaces(const std::vector<SourcePlace>& places, bool several_files, std::string& out) {
    out += '[';
    for (size_t i = 0; i < places.size(); ++i) {
        if (i) out += ',';
        if (several_files) {
            AppendJsonString(PlaceText(places[i], true), out);
        } else {
            AppendJsonNumber(places[i].line, out);
        }
    }
    out += ']';
}

// Takes any container of name and count pairs, so the map of skipped kinds and the vector of
// announcements share it, each in its own order. Zero counts are written here, unlike in
// CountsText.
template <typename Counts>
void AppendCounts(const Counts& counts, std::string& out) {
    out += '{';
    bool first = true;
    for (const auto& [name, count] : counts) {
        if (!first) out += ',';
        first = false;
        AppendJsonString(name, out);
        out += ':';
        AppendJsonNumber(static_cast<long long>(count), out);
    }
    out += '}';
}

// "3 chat, 40 cvar", leaving out kinds that never came.
template <typename Counts>
std::string CountsText(const Counts& counts) {
    std::string text;
    for (const auto& [name, count] : counts) {
        // Skipped before the separator is added, so a zero count leaves no stray comma.
        if (count == 0) continue;
        if (!text.empty()) text += ", ";
        text += std::to_string(count) + " " + std::string(name);
    }
    // Reached with empty text both when there are no kinds and when every count is zero.
    return text.empty() ? "none" : text;
}

std::string PlacesText(size_t count, const std::vector<SourcePlace>& first, bool several_files) {
    std::string text = count == 1 ? " (line " : " (lines ";
    for (size_t i = 0; i < first.size(); ++i) {
        text += (i ? ", " : "") + PlaceText(first[i], several_files);
    }
    return text + (count > first.size() ? ", ...)" : ")");
}

}  // namespace

// Appends without clearing line, so the caller has to empty it between records.
void AppendLogRecord(const LogOrigin& origin, const std::string& commands, std::string& line) {
    JsonObjectWriter record(line);
    record.Text("type", "log")
        .Number("line", origin.line)
        .Text("time", origin.time)
        .Text("command", commands);
    if (origin.several_files) record.Text("file", origin.file);
    record.End();
}

void AppendWarningRecord(const SourcePlace& place, const std::string& text, std::string& line) {
    // The unnamed writer lives until the end of the whole statement, and each call returns a
    // reference to it, so the chain can run through to End.
    JsonObjectWriter(line)
        .Text("type", "warning")
        .Text("file", place.file)
        .Number("line", place.line)
        .Text("text", text)
        .End();
}

void AppendLogSummaryRecord(const LogSummary& summary, std::string& line) {
    auto count = [](size_t number) { return static_cast<long long>(number); };
    JsonObjectWriter record(line);
    record.Text("type", "log_summary")
        .Number("lines", count(summary.lines))
        .Number("acted", count(summary.acted));
    // Name writes the comma, the quoted name and the colon, then returns the output text. It runs
    // before AppendCounts starts, so the value lands right behind its name.
    AppendCounts(summary.skipped, record.Name("skipped"));
    record.Number("not_log", count(summary.not_log));
    AppendPlaces(summary.not_log_first, summary.several_files, record.Name("not_log_lines"));
    record.Number("unparsed", count(summary.unparsed));
    AppendPlaces(summary.unparsed_first, summary.several_files, record.Name("unparsed_lines"));
    record.Number("players", count(summary.players))
        .Number("levels", count(summary.levels))
        .Number("rounds", count(summary.rounds));
    AppendCounts(summary.announcements, record.Name("announcements"));
    record.End();
}

std::vector<std::string> LogSummaryLines(const LogSummary& summary) {
    std::string lines = "log: " + Counted(summary.lines, "line") + " read, " +
                        std::to_string(summary.acted) +
                        " ran commands; did nothing: " + CountsText(summary.skipped);
    // Asking for a nonzero count also keeps PlacesText from producing an empty " (lines )".
    if (summary.not_log > 0) {
        lines += "; " + std::to_string(summary.not_log) + " not in the log format" +
                 PlacesText(summary.not_log, summary.not_log_first, summary.several_files);
    }
    if (summary.unparsed > 0) {
        lines += "; " + std::to_string(summary.unparsed) + " did not read" +
                 PlacesText(summary.unparsed, summary.unparsed_first, summary.several_files);
    }
    return {lines, "log: " + Counted(summary.players, "player") + " seen, " +
                       Counted(summary.levels, "level") + ", " + Counted(summary.rounds, "round") +
                       "; announcements: " + CountsText(summary.announcements)};
}

}  // namespace host
