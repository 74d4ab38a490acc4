// Updating a download list in place: its text is read only as far as it must be to find the
// names in its block and the brace that ends it.
#include "host/server/sounds/res_file.h"

#include <set>

#include "host/server/ground/terminal_text.h"
#include "util/ascii_case.h"

namespace host {

namespace {

const std::string kByteOrderMark = "\xEF\xBB\xBF";

struct Token {
    enum Kind { kWord, kOpen, kClose, kEnd } kind = kEnd;
    std::string text;  // a word without its quotes
    size_t start = 0;  // where it starts in the list
};

// KeyValues text: quoted or bare words, braces, and // comments to the end of the line.
class ResTokenizer {
public:
    explicit ResTokenizer(const std::string& text) : m_Text(text) {
        if (m_Text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) {
            m_At = kByteOrderMark.size();
        }
    }

    // The next token, or "" in *error for a quote left open.
    Token Next(std::string* error) {
        SkipBlanksAndComments();
        Token token;
        token.start = m_At;
        if (m_At >= m_Text.size()) return token;
        const char c = m_Text[m_At];
        if (c == '{' || c == '}') {
            token.kind = c == '{' ? Token::kOpen : Token::kClose;
            ++m_At;
            return token;
        }
        token.kind = Token::kWord;
        if (c == '"') {
            const size_t close = m_Text.find('"', m_At + 1);
            if (close == std::string::npos) {
                *error = "line " + LineOf(m_At) + ": a double quote is left open";
                token.kind = Token::kEnd;
                return token;
            }
            token.text = m_Text.substr(m_At + 1, close - m_At - 1);
            m_At = close + 1;
            return token;
        }
        const size_t end = m_Text.find_first_of(" \t\r\n\"{}", m_At);
        token.text = m_Text.substr(m_At, end - m_At);
        m_At = end == std::string::npos ? m_Text.size() : end;
        return token;
    }

    size_t Position() const { return m_At; }
    void Rewind(size_t at) { m_At = at; }

    std::string LineOf(size_t at) const {
        size_t line = 1;
        for (size_t i = 0; i < at && i < m_Text.size(); ++i) line += m_Text[i] == '\n';
        return std::to_string(line);
    }

private:
    void SkipBlanksAndComments() {
        while (m_At < m_Text.size()) {
            const char c = m_Text[m_At];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
                ++m_At;
            } else if (m_Text.compare(m_At, 2, "//") == 0) {
                const size_t end = m_Text.find('\n', m_At);
                m_At = end == std::string::npos ? m_Text.size() : end;
            } else {
                return;
            }
        }
    }

    const std::string& m_Text;
    size_t m_At = 0;
};

// How the server's file system compares names: letter case and slash kind do not count.
std::string EntryKey(std::string name) {
    for (char& c : name) c = c == '\\' ? '/' : LowerAscii(c);
    return name;
}

bool IsCondition(const Token& token) {
    return token.kind == Token::kWord && token.text.size() >= 2 && token.text.front() == '[' &&
           token.text.back() == ']';
}

// What the list's block holds: the keys of its entries, where the first entry's line starts
// and where the brace that ends the block stands.
struct ResBlock {
    std::vector<std::string> entries;  // as written
    std::set<std::string> keys;
    size_t first_entry = std::string::npos;
    size_t close = std::string::npos;
};

std::string ReadBlock(const std::string& text, ResBlock* block) {
    ResTokenizer tokens(text);
    std::string error;
    const Token name = tokens.Next(&error);
    if (!error.empty()) return error;
    if (name.kind == Token::kEnd) return "";  // nothing but blanks and comments
    if (name.kind != Token::kWord) {
        return "line " + tokens.LineOf(name.start) + ": the list does not begin with its name";
    }
    // A loader file or any other KeyValues text is no download list.
    if (LowerAscii(name.text) != "resources") {
        return "line " + tokens.LineOf(name.start) + ": its block is named \"" +
               ShownWord(name.text) + "\", not \"resources\"";
    }
    const Token open = tokens.Next(&error);
    if (open.kind != Token::kOpen) {
        return error.empty() ? "line " + tokens.LineOf(open.start) + ": no { after \"" +
                                   ShownWord(name.text) + "\""
                             : error;
    }
    for (;;) {
        Token key = tokens.Next(&error);
        if (!error.empty()) return error;
        if (key.kind == Token::kClose) {
            block->close = key.start;
            const Token after = tokens.Next(&error);
            if (!error.empty()) return error;
            if (after.kind != Token::kEnd) {
                return "line " + tokens.LineOf(after.start) +
                       ": more follows the \"resources\" block, which is the whole list";
            }
            return "";
        }
        if (key.kind != Token::kWord) {
            return "line " + tokens.LineOf(key.start) +
                   (key.kind == Token::kEnd ? ": the block is not closed with }"
                                            : ": a { where a file name belongs");
        }
        if (block->first_entry == std::string::npos) block->first_entry = key.start;
        Token value = tokens.Next(&error);
        if (!error.empty()) return error;
        if (value.kind == Token::kOpen) {
            // A block of its own inside the list: skipped whole.
            for (int depth = 1; depth > 0;) {
                const Token inner = tokens.Next(&error);
                if (!error.empty()) return error;
                if (inner.kind == Token::kEnd) {
                    return "line " + tokens.LineOf(inner.start) +
                           ": the block is not closed with }";
                }
                depth += inner.kind == Token::kOpen ? 1 : inner.kind == Token::kClose ? -1 : 0;
            }
        } else if (value.kind != Token::kWord) {
            return "line " + tokens.LineOf(value.start) + ": \"" + ShownWord(key.text) +
                   "\" has no value";
        }
        block->entries.push_back(key.text);
        block->keys.insert(EntryKey(key.text));
        // A condition such as [$WIN32] may follow an entry; it is no entry of its own.
        const size_t after = tokens.Position();
        if (!IsCondition(tokens.Next(&error))) tokens.Rewind(after);
        if (!error.empty()) return error;
    }
}

size_t LineStart(const std::string& text, size_t at) {
    const size_t newline = text.rfind('\n', at == 0 ? 0 : at - 1);
    return at == 0 || newline == std::string::npos ? 0 : newline + 1;
}

}  // namespace

std::string ReadResList(const std::string& text, std::vector<std::string>* entries) {
    ResBlock block;
    const std::string error = ReadBlock(text, &block);
    if (error.empty()) *entries = std::move(block.entries);
    return error;
}

std::string AddToResList(const std::string& text, const std::vector<std::string>& files,
                         std::string* updated) {
    ResBlock block;
    const std::string error = ReadBlock(text, &block);
    if (!error.empty()) return error;
    const std::string newline = text.find("\r\n") != std::string::npos ? "\r\n" : "\n";

    std::string indent = "\t";
    if (block.first_entry != std::string::npos) {
        const size_t start = LineStart(text, block.first_entry);
        const std::string before = text.substr(start, block.first_entry - start);
        if (before.find_first_not_of(" \t") == std::string::npos) indent = before;
    }
    std::string entries;
    for (const std::string& file : files) {
        if (!block.keys.insert(EntryKey(file)).second) continue;
        entries += indent + "\"" + file + "\"\t\"file\"" + newline;
    }

    if (block.close == std::string::npos) {
        // A new list, after whatever comments the text holds.
        std::string list = text;
        if (!list.empty() && list.back() != '\n') list += newline;
        *updated = list + "\"resources\"" + newline + "{" + newline + entries + "}" + newline;
        return "";
    }
    const size_t line = LineStart(text, block.close);
    const bool brace_alone = text.find_first_not_of(" \t", line) == block.close;
    if (entries.empty()) {
        *updated = text;
    } else if (brace_alone) {
        *updated = text.substr(0, line) + entries + text.substr(line);
    } else {
        *updated = text.substr(0, block.close) + newline + entries + text.substr(block.close);
    }
    return "";
}

}  // namespace host
