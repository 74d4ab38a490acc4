// Writes the --json records as lines.
#include "host/server/json_transcript.h"

namespace host {

void JsonTranscript::Write(const JsonRecord& record) {
    // The line break joins the record before writing, so both go out in a single fwrite and the
    // flush covers the complete line.
    const std::string line = JsonLine(record) + "\n";
    std::fwrite(line.data(), 1, line.size(), m_Out);
    std::fflush(m_Out);
}

void JsonTranscript::Happened(const standin::Happening& happening) { Write(ToJson(happening)); }

void JsonTranscript::Variable(const ConVar& variable) { Write(VariableRecord(variable)); }

// The record has no field for the paused state, so a paused plug-in is written like a running one.
void JsonTranscript::Plugin(int index, const std::string& description, bool /*paused*/) {
    Write(PluginRecord(index, description));
}

void JsonTranscript::Echo(const std::string& text) { Write(EchoRecord(text)); }

void JsonTranscript::Error(const SourcePlace& place, const std::string& text) {
    Write(ErrorRecord(place.file, place.line, text));
}

}  // namespace host
