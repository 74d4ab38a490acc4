// Message templates: filling every occurrence of a term with its value.
//
// Filling is leftmost first, and a replacement is searched again together with the text
// around it, so a term that a value forms with its neighbours is filled too ("$" "$kn" "n"
// with the value "k" gives "k"). Two rules keep it finite whatever players call themselves:
// an occurrence that lies wholly inside the value just put in is left as written (a player
// named "$kn" shows as "$kn"), and each call makes at most kMaxReplacements replacements
// and puts in at most kMaxInsertedBytes bytes of values; past either bound the rest of the
// text stays as written. Without the bounds some names make the number of replacements
// grow exponentially with the length of the template.
//
// The text is rebuilt once from left to right rather than edited in place, so the cost is
// linear in the bytes written, also for long templates with many occurrences.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "plugin/quellor_plugin.h"

namespace {

const size_t kMaxReplacements = 16384;
const size_t kMaxInsertedBytes = size_t{4} << 20;

// Bytes still to be appended to the result: the rest of the template, or the rest of a
// value put in. The latest value is on top of a stack above what it interrupted.
struct Pending {
    const char* data;
    size_t size;
};

class TermFiller {
public:
    TermFiller(const char* term, const char* value)
        : m_Term(term),
          m_TermLength(std::strlen(term)),
          m_Value(value),
          m_ValueLength(std::strlen(value)) {}

    std::string Fill(const std::string& text);

private:
    bool EndsWithTerm() const {
        return m_Filled.size() >= m_TermLength &&
               std::memcmp(m_Filled.data() + m_Filled.size() - m_TermLength, m_Term,
                           m_TermLength) == 0;
    }
    // Appends count bytes of the top of the stack.
    void Take(size_t count);
    // Appends bytes of the top up to and including the end of the next occurrence that
    // counts; true when the result now ends with one.
    bool AppendToNextOccurrence();
    // Replaces the occurrence at the end of the result, or stops filling at a bound.
    void ReplaceAtEnd();

    const char* m_Term;
    size_t m_TermLength;
    const char* m_Value;
    size_t m_ValueLength;

    std::string m_Filled;
    std::vector<Pending> m_Pending;
    // The top is the value of the latest replacement.
    bool m_TopIsLatestValue = false;
    // Bytes appended from the top since it became the top; once they reach the term's
    // length less one, the top's own bytes before the next one are the result's tail.
    size_t m_Run = 0;
    size_t m_Replacements = 0;
    size_t m_Inserted = 0;
    bool m_Stopped = false;
};

void TermFiller::Take(size_t count) {
    Pending& top = m_Pending.back();
    m_Filled.append(top.data, count);
    top.data += count;
    top.size -= count;
    m_Run += count;
}

bool TermFiller::AppendToNextOccurrence() {
    const size_t overlap = m_TermLength - 1;
    if (m_Run < overlap) {
        // The next byte may complete an occurrence that begins before the top's bytes;
        // inside the latest value such an occurrence starts before the value and counts.
        Take(1);
        return EndsWithTerm();
    }
    Pending& top = m_Pending.back();
    if (m_TopIsLatestValue) {
        // Every occurrence from here on to the value's end lies wholly inside the value.
        Take(top.size);
        return false;
    }
    // The last `overlap` bytes of the result are the bytes just before top.data in the same
    // buffer, so one search covers occurrences that begin among them.
    const char* window = top.data - overlap;
    const std::string_view haystack(window, top.size + overlap);
    const size_t found = haystack.find(std::string_view(m_Term, m_TermLength));
    if (found == std::string_view::npos) {
        Take(top.size);
        return false;
    }
    Take(found + m_TermLength - overlap);
    return true;
}

void TermFiller::ReplaceAtEnd() {
    if (m_Replacements == kMaxReplacements || m_Inserted + m_ValueLength > kMaxInsertedBytes) {
        m_Stopped = true;
        return;
    }
    ++m_Replacements;
    m_Inserted += m_ValueLength;
    m_Filled.resize(m_Filled.size() - m_TermLength);
    m_Pending.push_back(Pending{m_Value, m_ValueLength});
    m_TopIsLatestValue = true;
    m_Run = 0;
}

std::string TermFiller::Fill(const std::string& text) {
    m_Filled.reserve(text.size());
    m_Pending.push_back(Pending{text.data(), text.size()});
    while (!m_Pending.empty()) {
        if (m_Pending.back().size == 0) {
            m_Pending.pop_back();
            m_TopIsLatestValue = false;
            m_Run = 0;
            continue;
        }
        if (m_Stopped) {
            Take(m_Pending.back().size);
            continue;
        }
        if (AppendToNextOccurrence()) ReplaceAtEnd();
    }
    return std::move(m_Filled);
}

}  // namespace

void CQuellorPlugin::ReplaceTerm(std::string& text, const char* term, const char* value) {
    if (!term || !*term || !value) return;
    // Most templates lack most terms: leave them untouched, without allocating.
    if (text.find(term) == std::string::npos) return;
    text = TermFiller(term, value).Fill(text);
}
