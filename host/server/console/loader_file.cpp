// The loader file's KeyValues read for the outer block's "file" key.
#include "host/server/console/loader_file.h"

#include <fstream>

#include "host/server/console/script_file.h"
#include "host/server/ground/keyvalues_text.h"
#include "util/ascii_case.h"

namespace host {

namespace {

using Token = KeyValuesToken;

// Fills only the error side of a LoaderFile: file stays empty, and line is 0 when the problem is
// not tied to one place.
LoaderFile Broken(const std::string& why, int line) { return LoaderFile{"", why, line}; }

// One names a single library in a few lines.
constexpr std::streamsize kMostLoaderFileBytes = 64 * 1024;

}  // namespace

// Walks the tokens once with a depth counter and returns at the first one that breaks the form.
// Text after the outer block's closing brace is not read.
LoaderFile ReadLoaderFile(const std::string& text) {
    KeyValuesReader lexer(text);
    Token token = lexer.Next();
    if (token.kind == Token::kBroken) return Broken(token.text, token.line);
    if (token.kind != Token::kWord) {
        return Broken("no block of keys (a loader file reads \"Plugin\" { \"file\" \"NAME\" })",
                      token.line);
    }
    const std::string first = token.text;
    token = lexer.Next();
    if (IsCondition(token)) token = lexer.Next();
    if (token.kind != Token::kOpen) {
        return Broken("the name \"" + first + "\" is not followed by a block in braces",
                      token.line);
    }
    std::string file;
    int file_line = 0;
    bool found = false;
    int depth = 1;
    // Depth is 1 inside the outer block. The loop goes on after the "file" key is found, so a
    // brace left open further down still turns the whole result into an error.
    for (;;) {
        Token key = lexer.Next();
        if (key.kind == Token::kBroken) return Broken(key.text, key.line);
        if (key.kind == Token::kEnd) return Broken("a brace is left open", key.line);
        if (key.kind == Token::kClose) {
            if (--depth == 0) break;
            continue;
        }
        // A brace that stands where a key would is counted too; otherwise the closing brace that
        // pairs with it would end the outer block early.
        if (key.kind == Token::kOpen) {
            ++depth;
            continue;
        }
        if (IsCondition(key)) continue;
        Token value = lexer.Next();
        if (value.kind == Token::kBroken) return Broken(value.text, value.line);
        if (value.kind == Token::kOpen) {
            ++depth;  // a block under this key: passed over
            continue;
        }
        // A closing brace or the end of the text in place of a value lands here. The error gives
        // the key's line, not that of the token found instead.
        if (value.kind != Token::kWord) {
            return Broken("the key \"" + key.text + "\" has no value", key.line);
        }
        if (depth == 1 && !found && LowerAscii(key.text) == "file") {
            if (value.text.empty()) return Broken("the \"file\" key is empty", value.line);
            file = value.text;
            file_line = key.line;
            found = true;
        }
    }
    if (!found) return Broken("no \"file\" key names the library", 0);
    return LoaderFile{file, "", file_line};
}

LoaderFile ReadLoaderFileAt(const std::string& path) {
    std::ifstream stream;
    const std::string problem = OpenScriptFile(path, &stream);
    if (!problem.empty()) return Broken("cannot read the loader file: " + problem, 0);
    // One byte more than the limit is asked for: a file of exactly 65536 bytes passes, while one
    // that yields 65537 is known to be too long without reading the rest.
    std::string text(static_cast<size_t>(kMostLoaderFileBytes) + 1, '\0');
    stream.read(&text[0], kMostLoaderFileBytes + 1);
    text.resize(static_cast<size_t>(stream.gcount()));
    if (text.size() > static_cast<size_t>(kMostLoaderFileBytes)) {
        return Broken("cannot read the loader file: more than " +
                          std::to_string(kMostLoaderFileBytes) + " bytes",
                      0);
    }
    LoaderFile loader = ReadLoaderFile(text);
    if (!loader.error.empty()) loader.error = "the loader file names no library: " + loader.error;
    return loader;
}

}  // namespace host
