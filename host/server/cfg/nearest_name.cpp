// Edit distance between names, and the choice of the names worth suggesting.
#include "host/server/cfg/nearest_name.h"

#include <algorithm>

#include "host/server/ground/variable_readings.h"

namespace host {

namespace {

// Names this long or longer allow one edit more before they stop counting as near.
constexpr size_t kLongName = 18;

}  // namespace

size_t EditDistance(const std::string& a_text, const std::string& b_text) {
    const std::string a = LowerAscii(a_text);
    const std::string b = LowerAscii(b_text);
    // Three rows of the table: two rows back are needed for a swap of neighbours.
    std::vector<size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) previous[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            const size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                current[j] = std::min(current[j], before[j - 2] + 1);
            }
        }
        before.swap(previous);
        previous.swap(current);
    }
    return previous[b.size()];
}

std::vector<std::string> NearestNames(const std::string& name,
                                      const std::vector<std::string>& candidates) {
    std::vector<std::string> nearest;
    size_t best = static_cast<size_t>(-1);
    for (const std::string& candidate : candidates) {
        const size_t distance = EditDistance(name, candidate);
        const size_t limit = std::max(name.size(), candidate.size()) >= kLongName ? 3 : 2;
        if (distance > limit || distance > best) continue;
        if (distance < best) nearest.clear();
        best = distance;
        nearest.push_back(candidate);
    }
    if (nearest.size() > 2) nearest.clear();
    return nearest;
}

}  // namespace host
