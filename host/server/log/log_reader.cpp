// The line reader of server logs, on the console's bounded line reader.
#include "host/server/log/log_reader.h"

namespace host {

LineRead LogReader::Next(std::string* line) {
    const LineRead read = ReadLine(m_In, line, m_LogLineSeen ? nullptr : &m_Budget);
    if (read == LineRead::kEnd) return read;
    ++m_LineNumber;
    if (read == LineRead::kLine) {
        if (!line->empty() && line->back() == '\r') line->pop_back();
        if (m_LineNumber == 1 && line->compare(0, 3, "\xEF\xBB\xBF") == 0) line->erase(0, 3);
    }
    return read;
}

}  // namespace host
