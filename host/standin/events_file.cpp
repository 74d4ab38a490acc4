// Counting the events of an events file.
#include "host/standin/events_file.h"

#include <fstream>
#include <iterator>
#include <string>

namespace standin {

int CountEventsInFile(const char* path) {
    if (!path || !*path) return 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) return 0;
    const std::string text((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    // Blocks that open at depth 1, inside the root's braces; words and comments skipped.
    int depth = 0;
    int events = 0;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '"') {
            at = text.find('"', at + 1);
            if (at == std::string::npos) return 0;
        } else if (c == '/' && at + 1 < text.size() && text[at + 1] == '/') {
            at = text.find('\n', at);
            if (at == std::string::npos) break;
        } else if (c == '{') {
            if (depth == 1) ++events;
            ++depth;
        } else if (c == '}') {
            if (depth == 0) return 0;
            --depth;
        }
    }
    return depth == 0 ? events : 0;
}

}  // namespace standin
