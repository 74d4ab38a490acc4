// The KeyValues tokens of loader files and download lists.
#include "host/server/ground/keyvalues_text.h"

namespace host {

namespace {

// Cuts text into words and braces, one token per call. Next skips blanks and comments, records the
// position and line, and then picks the token's kind from the character it stands on. All progress
// lives in the offset and the line count, so restoring that pair is enough to read a stretch
// again.
const std::string kByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

}  // namespace

KeyValuesReader::KeyValuesReader(const std::string& text) : m_Text(text) {
    if (m_Text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
        m_At = kByteOrderMark.size();
    }
}

KeyValuesToken KeyValuesReader::Next() {
    SkipBlanksAndComments();
    KeyValuesToken token;
    token.start = m_At;
    token.line = m_Line;
    if (m_At >= m_Text.size()) return token;
    const char c = m_Text[m_At];
    if (c == '{' || c == '}') {
        token.kind = c == '{' ? KeyValuesToken::kOpen : KeyValuesToken::kClose;
        ++m_At;
        return token;
    }
    token.kind = KeyValuesToken::kWord;
    if (c == '"') {
        const size_t close = m_Text.find('"', m_At + 1);
        if (close == std::string::npos) {
            // The position stays at the quote, so another call yields kBroken again; a loop
            // waiting for kEnd alone would not finish.
            token.kind = KeyValuesToken::kBroken;
            token.text = "a double quote is left open";
            return token;
        }
        token.text = m_Text.substr(m_At + 1, close - m_At - 1);
        // token.line was taken before this count, so it keeps the line of the opening quote.
        for (char inside : token.text) m_Line += inside == '\n';
        m_At = close + 1;
        return token;
    }
    const size_t start = m_At;
    while (m_At < m_Text.size() && !IsBlank(m_Text[m_At]) && m_Text[m_At] != '"' &&
           m_Text[m_At] != '{' && m_Text[m_At] != '}') {
        ++m_At;
    }
    token.text = m_Text.substr(start, m_At - start);
    return token;
}

void KeyValuesReader::Rewind(Mark mark) {
    m_At = mark.at;
    m_Line = mark.line;
}

void KeyValuesReader::SkipBlanksAndComments() {
    while (m_At < m_Text.size()) {
        if (IsBlank(m_Text[m_At])) {
            m_Line += m_Text[m_At] == '\n';
            ++m_At;
        } else if (m_Text.compare(m_At, 2, "//") == 0) {
            const size_t end = m_Text.find('\n', m_At);
            // Stopping on the line break, not past it, lets the blank branch count the line.
            m_At = end == std::string::npos ? m_Text.size() : end;
        } else {
            return;
        }
    }
}

bool IsCondition(const KeyValuesToken& token) {
    // The length test keeps a lone "[" or "]" from passing as a condition.
    return token.kind == KeyValuesToken::kWord && token.text.size() >= 2 &&
           token.text.front() == '[' && token.text.back() == ']';
}

}  // namespace host
