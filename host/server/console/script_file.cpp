// The checks before a script is opened, and the bounded line reader.
#include "host/server/console/script_file.h"

#include <filesystem>

namespace host {

const char kNoSuchFile[] = "no such file";
const char kNotARegularFile[] = "not a regular file (a device, a pipe or the like)";

std::string OpenScriptFile(const std::string& path, std::ifstream* file) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // Tested before error, which the library may set for a missing path as well: in the other
    // order a plain missing file could be reported as one that cannot be looked at.
    if (status.type() == std::filesystem::file_type::not_found) return kNoSuchFile;
    if (error) return "cannot be looked at (" + error.message() + ")";
    if (status.type() == std::filesystem::file_type::directory) return "a folder, not a file";
    if (status.type() != std::filesystem::file_type::regular) return kNotARegularFile;
    file->open(path, std::ios::binary);
    if (!*file) return "cannot be read";
    return "";
}

std::string CommandLineFileProblem(const std::string& path) {
    if (path == "-") return "";
    std::ifstream file;
    const std::string problem = OpenScriptFile(path, &file);
    return problem == kNotARegularFile ? problem + "; - reads standard input" : problem;
}

LineRead ReadLine(std::istream& in, std::string* line, size_t* budget) {
    line->clear();
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    bool too_long = false;
    for (;;) {
        // The count is tested before it is taken down; at 0 the decrement wraps round, so it is
        // set back to 0. A line the budget cuts short is dropped, not returned.
        if (budget && (*budget)-- == 0) {
            *budget = 0;
            line->clear();
            return LineRead::kEnd;
        }
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            // A last line without a line break still counts: "a\nb" gives a, then b, then kEnd.
            if (!any) return LineRead::kEnd;
            break;
        }
        any = true;
        if (c == '\n') break;
        // The line break is not counted. From byte 65537 of a line on, bytes are read but dropped,
        // so the next call starts at the next line.
        if (line->size() < kMostLineBytes) {
            line->push_back(static_cast<char>(c));
        } else {
            too_long = true;
        }
    }
    if (too_long) {
        line->clear();
        return LineRead::kTooLong;
    }
    return LineRead::kLine;
}

}  // namespace host
