// Finding the name an operator most likely meant when they typed one that does not exist.
#pragma once

#include <string>
#include <vector>

namespace host {

// The number of edits that turn a into b, letter case ignored: a character added, dropped or
// changed, or two neighbours swapped, each counting 1.
size_t EditDistance(const std::string& a, const std::string& b);

// The candidates nearest to name when they are near enough to be what was meant: at most 2
// edits away, or 3 when the longer of the two names has 18 characters or more. Gives the one
// nearest, or the two when two are equally near, in the order of candidates; nothing when
// none is near enough or more than two are equally near, since a guess among many misleads.
std::vector<std::string> NearestNames(const std::string& name,
                                      const std::vector<std::string>& candidates);

}  // namespace host
