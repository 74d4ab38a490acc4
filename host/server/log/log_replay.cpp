// Reading an evening of logs line by line, and the two things done with its commands.
#include "host/server/log/log_replay.h"

#include <cctype>

#include <fstream>
#include <functional>
#include <iostream>
#include <utility>

#include "host/server/console/script_file.h"
#include "host/server/console/tokenizer.h"
#include "host/server/log/announcement_tally.h"
#include "host/server/log/log_commands.h"
#include "host/server/log/log_line.h"
#include "host/server/log/log_reader.h"

namespace host {

namespace {

using Words = std::vector<std::string>;

// One log line's commands: where they came from, their words, and their text as a script
// writes them (exact: false when a word held a double quote, which the text cannot).
using LinePlayer = std::function<void(const LogOrigin& origin, const std::vector<Words>& commands,
                                      const std::string& text, bool exact)>;

std::string LogName(const std::string& path) { return path == "-" ? "<stdin>" : path; }

void Note(size_t& count, std::vector<SourcePlace>& first, const std::string& file, long long line) {
    ++count;
    if (first.size() < LogSummary::kLinesListed) first.push_back({file, line});
}

// The commands as a script writes them, ";" between them; false when a word had to change
// (a double quote cannot stand in one).
bool CommandsText(const std::vector<Words>& commands, std::string& text) {
    text.clear();
    bool exact = true;
    for (size_t i = 0; i < commands.size(); ++i) {
        if (i) text += "; ";
        exact = AppendCommandText(commands[i], text) && exact;
    }
    return exact;
}

// Reads one log to its end.
bool ReadLog(std::istream& in, const std::string& name, bool several_files, LogCommands& commands,
             LogSummary& summary, Transcript& transcript, const LinePlayer& play) {
    LogReader reader(in);
    bool any_log_line = false;
    std::string line;
    std::string warning;
    std::string text;
    while (!transcript.OutputLost()) {
        const LineRead read = reader.Next(&line);
        if (read == LineRead::kEnd) break;
        ++summary.lines;
        const long long number = reader.LineNumber();
        if (read == LineRead::kTooLong) {
            Note(summary.unparsed, summary.unparsed_first, name, number);
            transcript.Warning(
                {name, number},
                "a line of more than " + std::to_string(kMostLineBytes) + " bytes; it is skipped");
            continue;
        }
        const LogLine parsed = ReadLogLine(line);
        if (parsed.shape == LogLineShape::kNotLog) {
            Note(summary.not_log, summary.not_log_first, name, number);
            continue;
        }
        if (parsed.shape == LogLineShape::kUnparsed) {
            Note(summary.unparsed, summary.unparsed_first, name, number);
            continue;
        }
        any_log_line = true;
        reader.LogLineSeen();
        const std::vector<Words>& line_commands = commands.Translate(parsed, &warning);
        if (!warning.empty()) transcript.Warning({name, number}, warning);
        if (line_commands.empty()) {
            ++summary.skipped[parsed.kind];
            continue;
        }
        ++summary.acted;
        const bool exact = CommandsText(line_commands, text);
        play(LogOrigin{name, number, parsed.time, several_files}, line_commands, text, exact);
    }
    if (reader.GaveUp()) {
        transcript.Error({name, reader.LineNumber()},
                         "not one line of the log format in the first " +
                             std::to_string(LogReader::kMostBytesWithoutLogLine / (1024 * 1024)) +
                             " MiB; the rest is not read");
        return false;
    }
    if (!any_log_line && !transcript.OutputLost()) {
        transcript.Error({name, 0},
                         "not one line of the log format (L MM/DD/YYYY - HH:MM:SS: ...); nothing "
                         "replayed from it");
        return false;
    }
    return true;
}

// Reads every log in turn as one evening; the summary's counts of lines, players, levels and
// rounds are filled in.
bool ReadEvening(const std::vector<std::string>& paths, int max_clients, LogSummary& summary,
                 Transcript& transcript, const LinePlayer& play) {
    LogCommands commands(max_clients);
    summary.several_files = paths.size() > 1;
    bool all_read = true;
    for (const std::string& path : paths) {
        if (transcript.OutputLost()) break;
        const std::string name = LogName(path);
        if (path == "-") {
            all_read = ReadLog(std::cin, name, summary.several_files, commands, summary, transcript,
                               play) &&
                       all_read;
            continue;
        }
        InputFile file;
        const std::string problem = OpenScriptFile(path, &file);
        if (!problem.empty()) {
            transcript.Error({name, 0}, "cannot replay the log \"" + path + "\": " + problem);
            all_read = false;
            continue;
        }
        all_read =
            ReadLog(file, name, summary.several_files, commands, summary, transcript, play) &&
            all_read;
    }
    summary.players = commands.PlayersSeen();
    summary.levels = commands.Levels();
    summary.rounds = commands.Rounds();
    return all_read;
}

}  // namespace

bool CheckLogFiles(const std::vector<std::string>& paths, Transcript& transcript) {
    bool all_readable = true;
    for (const std::string& path : paths) {
        const std::string problem = CommandLineFileProblem(path);
        if (problem.empty()) continue;
        transcript.Error(kCommandLine, "cannot replay the log \"" + path + "\": " + problem);
        all_readable = false;
    }
    transcript.Flush();
    return all_readable;
}

namespace {

// The seconds of the day a log line's "HH:MM:SS" names; -1 when it names none.
int SecondsOfDay(std::string_view time) {
    if (time.size() != 8 || time[2] != ':' || time[5] != ':') return -1;
    int seconds = 0;
    for (size_t at : {size_t{0}, size_t{3}, size_t{6}}) {
        if (!std::isdigit(static_cast<unsigned char>(time[at])) ||
            !std::isdigit(static_cast<unsigned char>(time[at + 1]))) {
            return -1;
        }
        seconds = seconds * 60 + (time[at] - '0') * 10 + (time[at + 1] - '0');
    }
    return seconds;
}

// The server's clock as the log's times drive it: from where it stood at the first line, the
// time since that line; a time earlier than the one before is the next day's.
class LogClock {
public:
    explicit LogClock(standin::StandInEngine& engine) : m_Engine(engine) {}
    void Reached(std::string_view time) {
        const int seconds = SecondsOfDay(time);
        if (seconds < 0) return;
        if (m_Last < 0) {
            m_Start = m_Engine.Clock();
        } else {
            m_Elapsed += seconds >= m_Last ? seconds - m_Last : seconds + 86400 - m_Last;
        }
        m_Last = seconds;
        m_Engine.RunUntil(m_Start + m_Elapsed);
    }

private:
    standin::StandInEngine& m_Engine;
    double m_Start = 0.0;
    double m_Elapsed = 0.0;
    int m_Last = -1;
};

}  // namespace

bool ReplayLogs(const std::vector<std::string>& paths, int max_clients,
                standin::StandInEngine& engine, Console& console, Transcript& transcript) {
    LogClock clock(engine);
    AnnouncementTally tally(engine);
    // The tally hears what the observer the run set up hears, which gets its slot back after.
    std::function<void(const standin::Happening&)> observer = engine.SetObserver(nullptr);
    engine.SetObserver([&tally, &observer](const standin::Happening& happening) {
        tally.Saw(happening);
        if (observer) observer(happening);
    });
    LogSummary summary;
    const bool all_read =
        ReadEvening(paths, max_clients, summary, transcript,
                    [&](const LogOrigin& origin, const std::vector<Words>& commands,
                        const std::string& text, bool) {
                        clock.Reached(origin.time);
                        transcript.LogLine(origin, text);
                        const SourcePlace place{std::string(origin.file), origin.line};
                        for (const Words& words : commands) {
                            if (console.Quitting()) break;
                            console.RunCommand(words, place);
                            tally.CommandFinished();
                            transcript.CommandFinished();
                        }
                    });
    engine.SetObserver(std::move(observer));
    summary.announcements = tally.Counts();
    transcript.LogEnded(summary);
    return all_read;
}

bool WriteLogScript(const std::vector<std::string>& paths, int max_clients, OutputBuffer& out,
                    Transcript& transcript) {
    LogSummary summary;
    const bool all_read = ReadEvening(
        paths, max_clients, summary, transcript,
        [&out](const LogOrigin& origin, const std::vector<Words>&, const std::string& text,
               bool exact) {
            if (!exact) {
                // Said where it happens, so that whoever edits the script knows.
                out.Write("// " + std::string(origin.file) + ":" + std::to_string(origin.line) +
                          ": a double quote cannot stand inside a word of a command; it is "
                          "written as ' below\n");
            }
            out.Write(text);
            out.Write("\n");
        });
    out.Flush();
    return all_read;
}

}  // namespace host
