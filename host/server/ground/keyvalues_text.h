// Reading KeyValues text, the server's format of loader files and download lists, as the
// server reads it: words in double quotes or bare, braces, and comments.
#pragma once

#include <cstddef>
#include <string>

namespace host {

struct KeyValuesToken {
    enum Kind { kWord, kOpen, kClose, kEnd, kBroken } kind = kEnd;
    std::string text;  // a word without its quotes; for kBroken, what is wrong
    size_t start = 0;  // where it starts in the text
    int line = 1;      // the line it starts on
};

// Splits text into tokens. Blanks are the six of the C locale (space, \t, \n, \v, \f, \r); a
// comment starts with "//" where a token would start and runs to the end of the line; a
// quoted word runs to the next double quote, line breaks included, with no escapes; a bare
// word runs to a blank, a double quote or a brace ("//" inside it is part of it). A
// byte-order mark before the first token is passed over. The reader keeps a reference to
// text, which must outlive it.
class KeyValuesReader {
public:
    explicit KeyValuesReader(const std::string& text);

    // The next token; kEnd at the end of the text, kBroken for a double quote left open.
    KeyValuesToken Next();

    // Where the reader stands, to come back to with Rewind after reading on.
    struct Mark {
        size_t at;
        int line;
    };
    Mark Here() const { return {m_At, m_Line}; }
    void Rewind(Mark mark);

private:
    void SkipBlanksAndComments();

    const std::string& m_Text;
    size_t m_At = 0;
    int m_Line = 1;
};

// Whether token is a condition such as "[$WIN32]", which the server tests and the host passes
// over.
bool IsCondition(const KeyValuesToken& token);

}  // namespace host
