// Wildcards in file arguments, expanded with the system's own matching on Windows.
#include "host/server/wildcards.h"

#if defined(_WIN32)
#include <windows.h>

#include <algorithm>

#include "util/ascii_case.h"
#endif

namespace host {

#if defined(_WIN32)

namespace {

// The files pattern matches, by the system's rules for * and ?, without the folder.
std::vector<std::string> MatchingFiles(const std::string& pattern) {
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    // Covers a pattern without matches as well as a folder that cannot be searched; both give an
    // empty list.
    if (search == INVALID_HANDLE_VALUE) return names;
    do {
        // The first search call has already filled found, hence the test at the end of the loop.
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) names.push_back(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string lower_a = LowerAscii(a);
        const std::string lower_b = LowerAscii(b);
        // Names that differ only in letter case are ordered by their exact bytes, so the order is
        // always definite.
        return lower_a != lower_b ? lower_a < lower_b : a < b;
    });
    return names;
}

}  // namespace

std::vector<std::string> ExpandWildcards(const std::vector<std::string>& arguments) {
    std::vector<std::string> expanded;
    for (const std::string& argument : arguments) {
        // The colon counts as a separator too, so "C:*.log" keeps "C:" as its folder part.
        const size_t separator = argument.find_last_of("/\\:");
        const size_t name_start = separator == std::string::npos ? 0 : separator + 1;
        // The search starts at the file name, so a wildcard in a folder's name alone expands
        // nothing.
        const std::vector<std::string> names =
            argument.find_first_of("*?", name_start) == std::string::npos
                ? std::vector<std::string>{}
                : MatchingFiles(argument);
        if (names.empty()) {
            expanded.push_back(argument);
            continue;
        }
        for (const std::string& name : names) {
            // The system returns bare names: "logs\L*.log" matching "L1.log" becomes
            // "logs\L1.log".
            expanded.push_back(argument.substr(0, name_start) + name);
        }
    }
    return expanded;
}

#else

std::vector<std::string> ExpandWildcards(const std::vector<std::string>& arguments) {
    return arguments;
}

#endif

}  // namespace host
