// Where quellor-host reports what happens: the engine's records as they happen, and what
// the console commands print. One implementation writes JSON lines, one a transcript for
// people, one gathers the evening for a page beside either. Every hook is pure, so that a
// forwarder (TranscriptPair, ErrorsOnlyTranscript) that misses a new one does not compile;
// a transcript that only listens derives from TranscriptBase (transcript_base.h) instead.
#pragma once

#include <string>
#include <string_view>

#include "engine/sdk/convar.h"
#include "host/server/transcript/log_summary.h"
#include "host/server/transcript/source_place.h"
#include "host/standin/happenings.h"

namespace host {

// Where commands replayed from a server log came from: the log line and its time.
struct LogOrigin {
    std::string_view file;
    long long line = 0;
    std::string_view time;       // "HH:MM:SS"
    bool several_files = false;  // whether the evening has more logs than this one
};

class Transcript {
public:
    virtual ~Transcript() = default;

    // Something the plug-in did or had done to it, as the engine recorded it.
    virtual void Happened(const standin::Happening& happening) = 0;

    // A command from a script is about to run (text as written); any command has finished,
    // and what it caused goes out.
    virtual void CommandStarted(const std::string& text) = 0;
    virtual void CommandFinished() = 0;
    // Sends out everything held, e.g. before the console waits for a line typed at a terminal.
    virtual void Flush() = 0;
    // Whether the output can no longer be written (a full disk, a reader that went away):
    // nothing more is worth running.
    virtual bool OutputLost() const = 0;

    // A console variable printed by its name or listed by cvarlist.
    virtual void Variable(const ConVar& variable) = 0;
    // The end of a cvarlist that printed count variables.
    virtual void VariableListEnd(size_t count) = 0;
    // plugin_print: one loaded plug-in; PluginListEnd tells how many there were.
    virtual void Plugin(int index, const std::string& description, bool paused) = 0;
    virtual void PluginListEnd(size_t count) = 0;
    // What echo prints.
    virtual void Echo(const std::string& text) = 0;
    // A remark for people reading along, such as a plug-in paused; no machine record.
    virtual void Remark(const std::string& text) = 0;
    // A command of a cfg that the stand-in does not model (the server's own), skipped; text
    // says what it is. Not a failure.
    virtual void Skipped(const SourcePlace& place, const std::string& text) = 0;
    // A command that failed; it changed nothing.
    virtual void Error(const SourcePlace& place, const std::string& text) = 0;
    // Something that went on, but not as the operator may have meant; no failure.
    virtual void Warning(const SourcePlace& place, const std::string& text) = 0;

    // A line of a server log is about to run as commands (their text as a script writes them,
    // ";" between them); what they cause follows.
    virtual void LogLine(const LogOrigin& origin, const std::string& commands) = 0;
    // The end of a replayed evening of logs.
    virtual void LogEnded(const LogSummary& summary) = 0;

    // What the server does to the game, for a transcript that tells the evening as the
    // players lived it. Any command, typed, echo or otherwise, is about to run from place:
    virtual void CommandFrom(const SourcePlace& place, const std::string& text) = 0;
    // A new level has begun (before the plug-in hears of it).
    virtual void LevelStarted(const std::string& map) = 0;
    // A game event is about to reach the plug-in; it stays the caller's.
    virtual void GameEvent(const KeyValues& event) = 0;
    // A console variable was given a value by a command.
    virtual void VariableSet(const ConVar& variable) = 0;
};

}  // namespace host
