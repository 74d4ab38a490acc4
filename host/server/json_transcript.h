// The --json transcript: one JSON object per line on an output stream, in the order things
// happen. Only records go to the stream; people's remarks are left out.
#pragma once

#include <cstdio>

#include "host/server/json_records.h"
#include "host/server/transcript.h"

namespace host {

class JsonTranscript : public Transcript {
public:
    // Writes to out, which stays the caller's; each line is flushed at once, so a reader
    // at the other end of a pipe sees a record as soon as it happens.
    explicit JsonTranscript(std::FILE* out) : m_Out(out) {}

    void Happened(const standin::Happening& happening) override;
    void Variable(const ConVar& variable) override;
    void Plugin(int index, const std::string& description, bool paused) override;
    void Echo(const std::string& text) override;
    void Error(const SourcePlace& place, const std::string& text) override;

private:
    void Write(const JsonRecord& record);

    std::FILE* m_Out;
};

}  // namespace host
