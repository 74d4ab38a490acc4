// Writing out the held text and telling a closed pipe from other failures.
#include "host/server/output_buffer.h"

#include <cerrno>
#include <cstring>

namespace host {

bool OutputBuffer::Flush() {
    if (m_State != State::kWriting) return false;
    errno = 0;
    const bool written = std::fwrite(m_Held.data(), 1, m_Held.size(), m_Stream) == m_Held.size();
    const bool flushed = std::fflush(m_Stream) == 0;
    m_Held.clear();
    if (written && flushed) return true;
    const int error = errno;
    m_State = error == EPIPE ? State::kClosed : State::kFailed;
    m_Failure = error != 0 ? std::strerror(error) : "the stream reports an error";
    return false;
}

}  // namespace host
