// Where something happened in the run's input: a line of a script, a cfg or a server log.
#pragma once

#include <string>

namespace host {

struct SourcePlace {
    std::string file;
    long long line = 0;  // 0 for the file as a whole
};

// Where the command line's own mistakes are reported from: no file of the run's.
inline const SourcePlace kCommandLine{"(command line)", 0};

}  // namespace host
