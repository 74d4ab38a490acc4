// KeyValues text as the server reads it, and the loader file and the download list reading it
// by the same rules.
#include <gtest/gtest.h>

#include <string>

#include "host/server/console/loader_file.h"
#include "host/server/ground/keyvalues_text.h"
#include "host/server/sounds/res_file.h"

namespace {

// The tokens of text, one a line: a word as <word>, braces as they stand, a broken token as
// !why; each after its line number.
std::string Tokens(const std::string& text) {
    host::KeyValuesReader reader(text);
    std::string shown;
    for (;;) {
        const host::KeyValuesToken token = reader.Next();
        if (token.kind == host::KeyValuesToken::kEnd) return shown;
        shown += std::to_string(token.line) + " ";
        switch (token.kind) {
            case host::KeyValuesToken::kWord:
                shown += "<" + token.text + ">\n";
                break;
            case host::KeyValuesToken::kOpen:
                shown += "{\n";
                break;
            case host::KeyValuesToken::kClose:
                shown += "}\n";
                break;
            default:
                return shown + "!" + token.text + "\n";
        }
    }
}

TEST(KeyValuesText, SplitsAsTheServerDoes) {
    const struct {
        const char* name;
        std::string text;
        std::string tokens;
    } cases[] = {
        {"quoted and bare words, braces", "\"Plugin\" {file x}",
         "1 <Plugin>\n1 {\n1 <file>\n1 <x>\n1 }\n"},
        {"each of the six blanks separates", "a b\tc\nd\ve\ff\rg",
         "1 <a>\n1 <b>\n1 <c>\n2 <d>\n2 <e>\n2 <f>\n2 <g>\n"},
        {"a comment where a token would start", "a // b c\nd//e", "1 <a>\n2 <d//e>\n"},
        {"a bare word ends at a quote or a brace", "a\"b\"c{d}",
         "1 <a>\n1 <b>\n1 <c>\n1 {\n1 <d>\n1 }\n"},
        {"a quoted word holds blanks, braces, // and line breaks", "\"a {b} // c\nd\" e",
         "1 <a {b} // c\nd>\n2 <e>\n"},
        {"an empty quoted word", "\"\" x", "1 <>\n1 <x>\n"},
        {"a byte-order mark before the first token", "\xEF\xBB\xBFx", "1 <x>\n"},
        {"a quote left open", "a\n\"b", "1 <a>\n2 !a double quote is left open\n"},
        {"nothing but blanks and comments", " \n// x\n", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Tokens(c.text), c.tokens);
    }
}

TEST(KeyValuesText, TheLoaderFileAndTheDownloadListReadAlike) {
    // A vertical tab is a blank, and "//" inside a bare word is part of it, in both.
    const host::LoaderFile loader = host::ReadLoaderFile("Plugin\v{\"file\"\v\"addons/quellor\"}");
    EXPECT_EQ(loader.error, "");
    EXPECT_EQ(loader.file, "addons/quellor");
    EXPECT_EQ(host::ReadLoaderFile("Plugin { file addons//quellor }").file, "addons//quellor");

    std::string updated;
    const std::string list = "resources\v{\vsound//a.wav\vfile\v}\n";
    ASSERT_EQ(host::AddToResList(list, {"sound//a.wav"}, &updated), "");
    EXPECT_EQ(updated, list);
}

}  // namespace
