// The plain filling rule, one replacement at a time.
#include "fuzz/reference_filling.h"

namespace reference {

namespace {

// The leftmost occurrence of term in text at from or after, byte by byte. Not the library's
// find: that calls memcmp at every candidate, and the fuzzer follows each such call (at a
// cost that made this search most of an input's time) as if it were one of the plug-in's.
size_t Find(const std::string& text, const std::string& term, size_t from = 0) {
    for (size_t at = from; at < text.size() && term.size() <= text.size() - at; ++at) {
        size_t same = 0;
        while (same < term.size() && text[at + same] == term[same]) ++same;
        if (same == term.size()) return at;
    }
    return std::string::npos;
}

}  // namespace

bool FillPlainly(std::string& text, const std::string& term, const std::string& value,
                 size_t work_budget) {
    if (term.empty()) return true;
    size_t replacements = 0;
    size_t inserted = 0;
    bool any_value = false;
    size_t value_begin = 0;  // where the value put in last stands
    size_t work = 0;
    for (;;) {
        const size_t at = Find(text, term);
        work += (at == std::string::npos ? text.size() : at + term.size()) + text.size();
        if (work > work_budget) return false;
        if (at == std::string::npos) return true;
        if (any_value && at >= value_begin && at + term.size() <= value_begin + value.size()) {
            return false;
        }
        if (replacements == kMostReplacements || inserted + value.size() > kMostInsertedBytes) {
            return true;
        }
        text.replace(at, term.size(), value);
        ++replacements;
        inserted += value.size();
        any_value = true;
        value_begin = at;
    }
}

bool FillAsAnnounced(std::string& text, const std::string& term, const std::string& value,
                     size_t work_budget) {
    if (term.empty()) return true;
    size_t replacements = 0;
    size_t inserted = 0;
    bool any_value = false;
    size_t value_begin = 0;
    // The plain rule searches from the first character each time; this search starts where
    // the last replacement could first have helped form an occurrence, term.size() - 1 bytes
    // before it, for the text before was searched already and holds none that counts. So an
    // occurrence passed over inside a value stays as written also once a later value is put
    // in, where a search from the first character would find it again.
    size_t search = 0;
    size_t work = 0;
    for (;;) {
        size_t at = Find(text, term, search);
        while (at != std::string::npos && any_value && at >= value_begin &&
               at + term.size() <= value_begin + value.size()) {
            at = Find(text, term, at + 1);
        }
        work += (at == std::string::npos ? text.size() : at + term.size()) - search + text.size();
        if (work > work_budget) return false;
        if (at == std::string::npos) return true;
        if (replacements == kMostReplacements || inserted + value.size() > kMostInsertedBytes) {
            return true;
        }
        text.replace(at, term.size(), value);
        ++replacements;
        inserted += value.size();
        any_value = true;
        value_begin = at;
        search = at >= term.size() - 1 ? at - (term.size() - 1) : 0;
    }
}

}  // namespace reference
