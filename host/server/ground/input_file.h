// Files a stranger may hand over (a cfg, a log, a download list, a sound), opened so that
// nothing but a regular file is ever read: the file is opened without waiting (a named pipe
// would wait for a writer forever), and what was opened is looked at before a byte is read.
#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <streambuf>
#include <string>

namespace host {

// The reasons Open gives for a path that names nothing, and for a device or pipe.
extern const char kNoSuchFile[];
extern const char kNotARegularFile[];

class InputFile : public std::istream {
public:
    InputFile();
    ~InputFile() override;

    // Opens path for reading when it names a regular, readable file; otherwise returns why not
    // ("no such file", "a folder, not a file", ...) and stays closed.
    std::string Open(const std::string& path);
    bool IsOpen() const { return m_File >= 0; }
    // The size the file had when it was opened.
    std::uint64_t Size() const { return m_Size; }

private:
    int m_File = -1;
    std::uint64_t m_Size = 0;
    std::unique_ptr<std::streambuf> m_Buffer;
};

// Reads all of the regular file at path into *bytes when it holds at most most bytes; returns
// "" or why not (as InputFile::Open does, or "larger than N MiB" with N of most).
std::string ReadWholeInput(const std::string& path, std::uint64_t most, std::string* bytes);

}  // namespace host
