// The transcript for people: what every client hears and sees, HUD messages in their own
// colour and transparency, and what the plug-in asks of the engine.
//
// Clients receive each announcement one by one; the transcript shows an announcement once,
// with the clients that received it, when consecutive clients received the same thing.
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "host/server/ground/output_buffer.h"
#include "host/server/ground/terminal_text.h"
#include "host/server/transcript/announcement_grouping.h"
#include "host/server/transcript/transcript_base.h"

namespace host {

// One client that received something: its slot and its player's name.
struct Recipient {
    int slot;
    std::string name;
};

// The line that shows a HUD message: its title in the message's colour, dim when it is
// more than half transparent, then the colour, alpha, time and level as numbers.
std::string HudLine(const standin::HudReceived& hud, const Style& style);

class HumanTranscript : public TranscriptBase {
public:
    // Writes the transcript to out and errors to err at once (both stay the caller's);
    // name_of gives the name of the player in a slot, or "". The transcript goes out at the
    // end of each command and before each error, so the two keep their order on a terminal.
    HumanTranscript(OutputBuffer& out, std::FILE* err, Style out_style, Style err_style,
                    std::function<std::string(int slot)> name_of);
    // Hands a line still being gathered to out.
    ~HumanTranscript() override;

    void Happened(const standin::Happening& happening) override;
    void CommandStarted(const std::string& text) override;
    void CommandFinished() override;
    void Flush() override;
    bool OutputLost() const override { return m_Out.state() != OutputBuffer::State::kWriting; }
    void Variable(const ConVar& variable) override;
    void VariableListEnd(size_t count) override;
    void Plugin(int index, const std::string& description, bool paused) override;
    void PluginListEnd(size_t count) override;
    void Echo(const std::string& text) override;
    void Remark(const std::string& text) override;
    void Skipped(const SourcePlace& place, const std::string& text) override;
    void Error(const SourcePlace& place, const std::string& text) override;
    void Warning(const SourcePlace& place, const std::string& text) override;
    void LogLine(const LogOrigin& origin, const std::string& commands) override;
    void LogEnded(const LogSummary& summary) override;

private:
    // Consecutive happenings shown as one line.
    struct Group {
        enum Kind { kNone, kCommand, kHud, kRequests, kRegisters } kind = kNone;
        std::optional<standin::ClientCommandReceived> command;
        std::optional<standin::HudReceived> hud;
        std::vector<Recipient> recipients;
        std::vector<standin::FactoryRequest> requests;
        std::vector<std::string> registered;
    };

    void Line(const std::string& text);
    // A line on the error stream, after the transcript so far.
    void ErrorLine(const std::string& text, bool warning);
    void Note(const std::string& text);
    void WritePendingTurn();
    // Writes the line of the group gathered so far, if any, and starts none.
    void EndGroup();
    void Received(int slot, Group::Kind kind);
    // Appends "-> " and the group's recipients, dim.
    void AppendRecipients(std::string& line);

    OutputBuffer& m_Out;
    std::FILE* m_Err;
    Style m_Style;
    Style m_ErrStyle;
    std::function<std::string(int)> m_NameOf;
    AnnouncementGrouping m_Announcement;
    Group m_Group;
    // With several plug-ins: the one whose doing the next line shows, -1 when told already.
    int m_PendingTurn = -1;
    int m_ShownTurn = -1;  // the last shown
    // Room for the line being written and its list of recipients, kept between lines.
    std::string m_Line;
    std::string m_List;
};

}  // namespace host
