// Reads a server log line by line, as servers and editors write it: a byte-order mark before
// the first line, CRLF line ends and a last line without one are all fine. Memory stays
// bounded however long the log or its lines.
#pragma once

#include <istream>
#include <string>

#include "host/server/console/script_file.h"

namespace host {

class LogReader {
public:
    // Reads in, which stays the caller's.
    explicit LogReader(std::istream& in) : m_In(in) {}

    // The next line into *line, without its line end (nor the mark before a first line). A
    // line of more than kMostLineBytes bytes is read to its end but not kept (kTooLong).
    // kEnd at the end of the log, and also once kMostBytesWithoutLogLine bytes have gone by
    // without LogLineSeen (an endless stream of anything else): GaveUp tells.
    LineRead Next(std::string* line);
    // The number of the line Next read last, from 1.
    long long LineNumber() const { return m_LineNumber; }
    // A line of the log format was read: the reader reads on to the end.
    void LogLineSeen() { m_LogLineSeen = true; }
    bool GaveUp() const { return !m_LogLineSeen && m_Budget == 0; }

    static constexpr size_t kMostBytesWithoutLogLine = 16 * 1024 * 1024;

private:
    std::istream& m_In;
    long long m_LineNumber = 0;
    size_t m_Budget = kMostBytesWithoutLogLine;
    bool m_LogLineSeen = false;
};

}  // namespace host
