// Writing out the held text and telling a closed pipe from other failures.
#include "host/server/ground/output_buffer.h"

#include <cerrno>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#endif

namespace host {

namespace {

// Whether a failed write met a pipe whose reader has gone away. Windows' C runtime reports
// that as EINVAL, which the system's own error then tells apart from other invalid writes.
bool ReaderWentAway(int error) {
#if defined(_WIN32)
    const DWORD system_error = GetLastError();
    return error == EPIPE || (error == EINVAL &&
                              (system_error == ERROR_NO_DATA || system_error == ERROR_BROKEN_PIPE ||
                               system_error == ERROR_PIPE_NOT_CONNECTED));
#else
    return error == EPIPE;
#endif
}

}  // namespace

bool OutputBuffer::Flush() {
    if (m_State != State::kWriting) return false;
    errno = 0;
    const bool written = std::fwrite(m_Held.data(), 1, m_Held.size(), m_Stream) == m_Held.size();
    const bool flushed = std::fflush(m_Stream) == 0;
    m_Held.clear();
    if (written && flushed) return true;
    const int error = errno;
    m_State = ReaderWentAway(error) ? State::kClosed : State::kFailed;
    m_Failure = error != 0 ? std::strerror(error) : "the stream reports an error";
    return false;
}

}  // namespace host
