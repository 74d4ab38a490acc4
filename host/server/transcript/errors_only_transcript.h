// A transcript that passes on errors alone: for runs whose scripts only set things up
// (quellor-host --write-res), so that what they print does not mix with the result.
#pragma once

#include "host/server/transcript/transcript.h"

namespace host {

class ErrorsOnlyTranscript final : public Transcript {
public:
    // inner stays the caller's and must outlive this one.
    explicit ErrorsOnlyTranscript(Transcript& inner) : m_Inner(inner) {}

    void Happened(const standin::Happening&) override {}
    void CommandStarted(const std::string&) override {}
    void CommandFinished() override {}
    void Flush() override { m_Inner.Flush(); }
    bool OutputLost() const override { return m_Inner.OutputLost(); }
    void Variable(const ConVar&) override {}
    void VariableListEnd(size_t) override {}
    void Plugin(int, const std::string&, bool) override {}
    void PluginListEnd(size_t) override {}
    void Echo(const std::string&) override {}
    void Remark(const std::string&) override {}
    void Skipped(const SourcePlace&, const std::string&) override {}
    void Error(const SourcePlace& place, const std::string& text) override {
        m_Inner.Error(place, text);
    }
    void Warning(const SourcePlace&, const std::string&) override {}
    void LogLine(const LogOrigin&, const std::string&) override {}
    void LogEnded(const LogSummary&) override {}
    void CommandFrom(const SourcePlace&, const std::string&) override {}
    void LevelStarted(const std::string&) override {}
    void GameEvent(const KeyValues&) override {}
    void VariableSet(const ConVar&) override {}

private:
    Transcript& m_Inner;
};

}  // namespace host
