// Writes the --json records as lines.
#include "host/server/transcript/json_transcript.h"

#include "host/server/transcript/json_records.h"
#include "host/server/transcript/log_report.h"
#include "host/server/transcript/same_message.h"

namespace host {

// Ends each record of this class. The Append functions only add to m_Line, so it has to be empty
// again before the next record, or that one would repeat this one's text.
void JsonTranscript::WriteLine() {
    m_Line += '\n';
    m_Out.Write(m_Line);
    m_Line.clear();
}

// HUD messages and commands take their own path so that their common part can be reused; the other
// kinds are rendered whole each time.
void JsonTranscript::Happened(const standin::Happening& happening) {
    if (const auto* hud = std::get_if<standin::HudReceived>(&happening)) {
        WriteHud(*hud);
    } else if (const auto* command = std::get_if<standin::ClientCommandReceived>(&happening)) {
        WriteCommand(*command);
    } else {
        AppendHappeningRecord(happening, m_Line);
        WriteLine();
    }
}

void JsonTranscript::WriteHud(const standin::HudReceived& hud) {
    // The same message to slots 1, 2 and 3 renders the rest once and writes three lines. This
    // holds only while SameMessage compares everything that AppendHudRecordRest writes.
    if (!m_LastHud || !SameMessage(*m_LastHud, hud)) {
        m_LastHud = hud;
        m_LastHudRest.clear();
        AppendHudRecordRest(hud, m_LastHudRest);
    }
    AppendClientRecordStart("hud", hud.slot, hud.userid, m_Line);
    m_Line += m_LastHudRest;
    WriteLine();
}

// Keeps its own last text and rest, apart from those of WriteHud, so HUD messages and commands
// that alternate do not push out each other's stored part.
void JsonTranscript::WriteCommand(const standin::ClientCommandReceived& command) {
    if (!m_LastCommandText || *m_LastCommandText != command.text) {
        m_LastCommandText = command.text;
        m_LastCommandRest.clear();
        AppendCommandRecordRest(command, m_LastCommandRest);
    }
    AppendClientRecordStart("command", command.slot, command.userid, m_Line);
    m_Line += m_LastCommandRest;
    WriteLine();
}

void JsonTranscript::Variable(const ConVar& variable) {
    AppendVariableRecord(variable, m_Line);
    WriteLine();
}

// The record has no field for the paused state, so it is dropped here.
void JsonTranscript::Plugin(int index, const std::string& description, bool /*paused*/) {
    AppendPluginRecord(index, description, m_Line);
    WriteLine();
}

void JsonTranscript::Echo(const std::string& text) {
    AppendEchoRecord(text, m_Line);
    WriteLine();
}

void JsonTranscript::Skipped(const SourcePlace& place, const std::string& text) {
    AppendSkippedRecord(place.file, place.line, text, m_Line);
    WriteLine();
}

void JsonTranscript::Error(const SourcePlace& place, const std::string& text) {
    AppendErrorRecord(place.file, place.line, text, m_Line);
    WriteLine();
    // An error is flushed at once instead of waiting in the buffer; skipped lines and warnings are
    // not.
    m_Out.Flush();
}

void JsonTranscript::Warning(const SourcePlace& place, const std::string& text) {
    AppendWarningRecord(place, text, m_Line);
    WriteLine();
}

void JsonTranscript::LogLine(const LogOrigin& origin, const std::string& commands) {
    AppendLogRecord(origin, commands, m_Line);
    WriteLine();
}

void JsonTranscript::LogEnded(const LogSummary& summary) {
    AppendLogSummaryRecord(summary, m_Line);
    WriteLine();
    // The summary closes the log's records, so what is still buffered goes out with it.
    m_Out.Flush();
}

}  // namespace host
