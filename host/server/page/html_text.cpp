// Escaping for HTML content and attribute values.
#include "host/server/page/html_text.h"

#include <cstdint>

#include "util/utf8.h"

namespace host {

// Walks the text by bytes, escaping ASCII one at a time and copying a valid UTF-8 sequence whole,
// so a multibyte character is never split. The result goes after what out already holds; HtmlText
// is the same with a string of its own.
void AppendHtmlText(std::string_view text, std::string& out) {
    static const char kDigits[] = "0123456789abcdef";
    size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<std::uint8_t>(text[i]);
        switch (byte) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                // Tabs and line breaks are caught here too: a newline becomes \x0a.
                if (byte < 0x20 || byte == 0x7f) {
                    out += "\\x";
                    out += kDigits[byte >> 4];
                    out += kDigits[byte & 0xf];
                } else if (byte < 0x80) {
                    out += static_cast<char>(byte);
                } else {
                    size_t valid_prefix = 0;
                    // A length of 0 marks an ill-formed sequence, and valid_prefix then says how
                    // many bytes one replacement stands for. It must be at least 1, or the loop
                    // would not advance.
                    const size_t length = Utf8SequenceLength(text, i, &valid_prefix);
                    if (length == 0) {
                        out += kUtf8Replacement;
                        i += valid_prefix;
                        continue;
                    }
                    out.append(text.data() + i, length);
                    i += length;
                    // i is already past the sequence, so the ++i below must be skipped.
                    continue;
                }
        }
        ++i;
    }
}

std::string HtmlText(std::string_view text) {
    std::string out;
    AppendHtmlText(text, out);
    return out;
}

}  // namespace host
