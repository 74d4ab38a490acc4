// Updating a download list in place: its text is read only as far as it must be to find the
// names in its block and the brace that ends it.
#include "host/server/sounds/res_file.h"

#include <set>

#include "host/server/ground/keyvalues_text.h"
#include "util/ascii_case.h"

namespace host {

namespace {

using Token = KeyValuesToken;

// "line N: " before what is wrong at token.
std::string At(const Token& token) { return "line " + std::to_string(token.line) + ": "; }

// How the server's file system compares names: letter case and slash kind do not count.
std::string EntryKey(std::string name) {
    for (char& c : name) c = c == '\\' ? '/' : LowerAscii(c);
    return name;
}

// What the list's block holds: the keys of its entries, where the first entry's line starts
// and where the brace that ends the block stands.
struct ResBlock {
    std::set<std::string> keys;
    size_t first_entry = std::string::npos;
    size_t close = std::string::npos;
};

std::string ReadBlock(const std::string& text, ResBlock* block) {
    KeyValuesReader tokens(text);
    std::string error;
    // The next token; a quote left open ends the reading with error set.
    const auto next = [&tokens, &error] {
        Token token = tokens.Next();
        if (token.kind == Token::kBroken) {
            error = At(token) + token.text;
            token.kind = Token::kEnd;
        }
        return token;
    };
    const Token name = next();
    if (name.kind == Token::kEnd) return error;  // "" for nothing but blanks and comments
    if (name.kind != Token::kWord) return At(name) + "the list does not begin with its name";
    const Token open = next();
    if (open.kind != Token::kOpen) {
        return error.empty() ? At(open) + "no { after \"" + name.text + "\"" : error;
    }
    for (;;) {
        const Token key = next();
        if (!error.empty()) return error;
        if (key.kind == Token::kClose) {
            block->close = key.start;
            return "";
        }
        if (key.kind != Token::kWord) {
            return At(key) + (key.kind == Token::kEnd ? "the block is not closed with }"
                                                      : "a { where a file name belongs");
        }
        if (block->first_entry == std::string::npos) block->first_entry = key.start;
        const Token value = next();
        if (!error.empty()) return error;
        if (value.kind == Token::kOpen) {
            // A block of its own inside the list: skipped whole.
            for (int depth = 1; depth > 0;) {
                const Token inner = next();
                if (!error.empty()) return error;
                if (inner.kind == Token::kEnd) return At(inner) + "the block is not closed with }";
                depth += inner.kind == Token::kOpen ? 1 : inner.kind == Token::kClose ? -1 : 0;
            }
        } else if (value.kind != Token::kWord) {
            return At(value) + "\"" + key.text + "\" has no value";
        }
        block->keys.insert(EntryKey(key.text));
        // A condition such as [$WIN32] may follow an entry; it is no entry of its own.
        const KeyValuesReader::Mark after = tokens.Here();
        if (!IsCondition(next())) tokens.Rewind(after);
        if (!error.empty()) return error;
    }
}

size_t LineStart(const std::string& text, size_t at) {
    const size_t newline = text.rfind('\n', at == 0 ? 0 : at - 1);
    return at == 0 || newline == std::string::npos ? 0 : newline + 1;
}

}  // namespace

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
