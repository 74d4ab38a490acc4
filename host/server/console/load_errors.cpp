// The load errors an operator meets when a plug-in library is in place but does not open.
#include "host/server/console/load_errors.h"

namespace host {

namespace {

struct Explanation {
    const char* says;
    const char* means;
};

constexpr Explanation kExplanations[] = {
    // LoadLibrary's numbers, for a file that exists.
    {"(error 126)",
     "Windows' error 126: a library it needs was not found; the plug-in needs tier0.dll and "
     "vstdlib.dll, which the server has in its bin\\ folder, and Windows' own kernel32.dll and "
     "msvcrt.dll"},
    {"(error 193)",
     "Windows' error 193: the file is no 32-bit Windows library; unpack the package's "
     "addons/quellor.dll again, unchanged (not a 64-bit build, nor the Linux .so renamed)"},
    // dlopen's, for a 32-bit library in a 64-bit program and the other way round.
    {"wrong ELF class: ELFCLASS32",
     "a 32-bit library, which only a 32-bit program loads: the server and these tools for it "
     "are 32-bit"},
    {"wrong ELF class: ELFCLASS64",
     "a 64-bit library: the server is 32-bit and needs quellor_i486.so"},
};

}  // namespace

std::string ExplainedLoadError(const std::string& error) {
    for (const Explanation& explanation : kExplanations) {
        if (error.find(explanation.says) != std::string::npos) {
            return error + " (" + explanation.means + ")";
        }
    }
    return error;
}

}  // namespace host
