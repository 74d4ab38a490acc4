// Empty defaults of the transcript hooks that not every transcript needs: a transcript that
// writes or gathers something derives from this base and overrides what it shows.
#pragma once

#include "host/server/transcript/transcript.h"

namespace host {

class TranscriptBase : public Transcript {
public:
    void CommandStarted(const std::string& /*text*/) override {}
    void CommandFinished() override {}
    void Flush() override {}
    bool OutputLost() const override { return false; }
    void VariableListEnd(size_t /*count*/) override {}
    void PluginListEnd(size_t /*count*/) override {}
    void Remark(const std::string& /*text*/) override {}
    void Warning(const SourcePlace& /*place*/, const std::string& /*text*/) override {}
    void LogLine(const LogOrigin& /*origin*/, const std::string& /*commands*/) override {}
    void LogEnded(const LogSummary& /*summary*/) override {}
    void CommandFrom(const SourcePlace& /*place*/, const std::string& /*text*/) override {}
    void LevelStarted(const std::string& /*map*/) override {}
    void GameEvent(const KeyValues& /*event*/) override {}
    void VariableSet(const ConVar& /*variable*/) override {}
};

}  // namespace host
