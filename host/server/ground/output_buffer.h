// Buffered output of the transcripts: text collects in memory and leaves in one write at each
// flush, so that a console command's lines cost one system call rather than one each. A
// failed write is kept, told apart as a reader that went away (a closed pipe) or any other
// failure (a full disk), and nothing more is written after it.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace host {

class OutputBuffer {
public:
    enum class State { kWriting, kClosed, kFailed };

    // Writes to stream, which stays the caller's. The destructor flushes what is held.
    explicit OutputBuffer(std::FILE* stream) : m_Stream(stream) {}
    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;
    ~OutputBuffer() { Flush(); }

    // Holds text for the next flush; text is dropped once a write has failed. Flushes by
    // itself when much is held, so that one long command keeps memory small.
    void Write(std::string_view text) {
        if (m_State != State::kWriting) return;
        m_Held.append(text);
        if (m_Held.size() >= kMostHeld) Flush();
    }
    // Writes out everything held and hands it on to the system; false when that failed now
    // or earlier.
    bool Flush();

    State state() const { return m_State; }
    // Why the write failed, as the system puts it; "" while writing goes well.
    const std::string& Failure() const { return m_Failure; }

private:
    static constexpr size_t kMostHeld = 64 * 1024;

    std::FILE* m_Stream;
    std::string m_Held;
    State m_State = State::kWriting;
    std::string m_Failure;
};

}  // namespace host
