// File arguments with wildcards, expanded by the program itself where no shell does it.
#pragma once

#include <string>
#include <vector>

namespace host {

// On Windows, where cmd hands a program logs\L1221*.log as written, each argument with * or ?
// in its file name becomes the files it matches, in the order of their names (letter case
// ignored), each with the argument's folder before it; an argument that matches nothing stays
// as it is, so that it is reported as a file that cannot be read. Elsewhere the shell has
// expanded them already, and the arguments come back unchanged.
std::vector<std::string> ExpandWildcards(const std::vector<std::string>& arguments);

}  // namespace host
