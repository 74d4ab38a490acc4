// Two transcripts fed with the same happenings and commands: the transcript the run writes,
// and one beside it that gathers something of its own (the evening for its page).
#pragma once

#include "host/server/transcript/transcript.h"

namespace host {

// Forwards each hook to two transcripts, first and then second, with the same arguments and within
// the same call, so both see one sequence of happenings. It holds no records of its own, only
// references, so both transcripts must outlive it. The one hook that is not passed to both is the
// question whether output is lost. A hook added to Transcript needs a forwarding override here
// that calls both members.
class TranscriptPair : public Transcript {
public:
    // Both stay the caller's; first decides whether the output is lost.
    TranscriptPair(Transcript& first, Transcript& second) : m_First(first), m_Second(second) {}

    void Happened(const standin::Happening& happening) override {
        m_First.Happened(happening);
        // Both receive the same object by reference, one after the other, so nothing is copied for
        // the second.
        m_Second.Happened(happening);
    }
    void CommandStarted(const std::string& text) override {
        m_First.CommandStarted(text);
        m_Second.CommandStarted(text);
    }
    // The second transcript hears of the end of a command only after the first has returned, so
    // whatever the first sends out here goes before anything the second does.
    void CommandFinished() override {
        m_First.CommandFinished();
        m_Second.CommandFinished();
    }
    void Flush() override {
        m_First.Flush();
        m_Second.Flush();
    }
    // A loss reported by the second is not seen through this call, so a run that asks the pair
    // goes on as long as the first can write.
    bool OutputLost() const override { return m_First.OutputLost(); }
    void Variable(const ConVar& variable) override {
        m_First.Variable(variable);
        m_Second.Variable(variable);
    }
    void VariableListEnd(size_t count) override {
        m_First.VariableListEnd(count);
        m_Second.VariableListEnd(count);
    }
    void Plugin(int index, const std::string& description, bool paused) override {
        m_First.Plugin(index, description, paused);
        m_Second.Plugin(index, description, paused);
    }
    void PluginListEnd(size_t count) override {
        m_First.PluginListEnd(count);
        m_Second.PluginListEnd(count);
    }
    void Echo(const std::string& text) override {
        m_First.Echo(text);
        m_Second.Echo(text);
    }
    void Remark(const std::string& text) override {
        m_First.Remark(text);
        m_Second.Remark(text);
    }
    void Skipped(const SourcePlace& place, const std::string& text) override {
        m_First.Skipped(place, text);
        m_Second.Skipped(place, text);
    }
    void Error(const SourcePlace& place, const std::string& text) override {
        m_First.Error(place, text);
        m_Second.Error(place, text);
    }
    void Warning(const SourcePlace& place, const std::string& text) override {
        m_First.Warning(place, text);
        m_Second.Warning(place, text);
    }
    void LogLine(const LogOrigin& origin, const std::string& commands) override {
        m_First.LogLine(origin, commands);
        m_Second.LogLine(origin, commands);
    }
    void LogEnded(const LogSummary& summary) override {
        m_First.LogEnded(summary);
        m_Second.LogEnded(summary);
    }
    void CommandFrom(const SourcePlace& place, const std::string& text) override {
        m_First.CommandFrom(place, text);
        m_Second.CommandFrom(place, text);
    }
    void LevelStarted(const std::string& map) override {
        m_First.LevelStarted(map);
        m_Second.LevelStarted(map);
    }
    // The event is passed as const to both, so the second reads it as the first did.
    void GameEvent(const KeyValues& event) override {
        m_First.GameEvent(event);
        m_Second.GameEvent(event);
    }
    void VariableSet(const ConVar& variable) override {
        m_First.VariableSet(variable);
        m_Second.VariableSet(variable);
    }

private:
    // References cannot be bound anew, so the pair keeps the same two transcripts for its whole
    // life.
    Transcript& m_First;
    Transcript& m_Second;
};

}  // namespace host
