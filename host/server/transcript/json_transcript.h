// The --json transcript: one JSON object per line on an output stream, in the order things
// happen. Only records go to the stream; people's remarks are left out.
#pragma once

#include <optional>
#include <string>

#include "host/server/ground/output_buffer.h"
#include "host/server/transcript/transcript_base.h"

namespace host {

class JsonTranscript : public TranscriptBase {
public:
    // Writes to out, which stays the caller's. Records go out at the end of each command and
    // after an error, so a reader at the other end of a pipe sees a command's records as
    // soon as it has run.
    explicit JsonTranscript(OutputBuffer& out) : m_Out(out) {}

    void Happened(const standin::Happening& happening) override;
    void CommandFinished() override { Flush(); }
    void Flush() override { m_Out.Flush(); }
    bool OutputLost() const override { return m_Out.state() != OutputBuffer::State::kWriting; }
    void Variable(const ConVar& variable) override;
    void Plugin(int index, const std::string& description, bool paused) override;
    void Echo(const std::string& text) override;
    void Skipped(const SourcePlace& place, const std::string& text) override;
    void Error(const SourcePlace& place, const std::string& text) override;
    void Warning(const SourcePlace& place, const std::string& text) override;
    void LogLine(const LogOrigin& origin, const std::string& commands) override;
    void LogEnded(const LogSummary& summary) override;

private:
    // Sends out the record held in m_Line as one line.
    void WriteLine();
    // A client's record: its start, then the rest, which the last client's record of the
    // same message has written already when consecutive clients receive the same.
    void WriteHud(const standin::HudReceived& hud);
    void WriteCommand(const standin::ClientCommandReceived& command);

    OutputBuffer& m_Out;
    std::string m_Line;
    std::optional<standin::HudReceived> m_LastHud;
    std::string m_LastHudRest;
    std::optional<std::string> m_LastCommandText;
    std::string m_LastCommandRest;
};

}  // namespace host
