// The checks before a script is opened, and the bounded line reader.
#include "host/server/console/script_file.h"

namespace host {

std::string OpenScriptFile(const std::string& path, InputFile* file) { return file->Open(path); }

std::string CommandLineFileProblem(const std::string& path) {
    if (path == "-") return "";
    InputFile file;
    const std::string problem = OpenScriptFile(path, &file);
    return problem == kNotARegularFile ? problem + "; - reads standard input" : problem;
}

LineRead ReadLine(std::istream& in, std::string* line, size_t* budget) {
    line->clear();
    std::streambuf* buffer = in.rdbuf();
    bool any = false;
    bool too_long = false;
    for (;;) {
        if (budget && (*budget)-- == 0) {
            *budget = 0;
            line->clear();
            return LineRead::kEnd;
        }
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            if (!any) return LineRead::kEnd;
            break;
        }
        any = true;
        if (c == '\n') break;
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
