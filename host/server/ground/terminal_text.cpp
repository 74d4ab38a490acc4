// Escaping of control characters, ANSI styles and the colour decision.
#include "host/server/ground/terminal_text.h"

#include <algorithm>
#include <cstdlib>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

namespace host {

namespace {

// Writes exactly two hex digits, the high half of the byte first, so 0x07 comes out as \x07 and
// 0x1b as \x1b.
void AppendEscaped(std::string& out, unsigned char byte) {
    static const char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[byte >> 4];
    out += kDigits[byte & 0xf];
}

}  // namespace

std::string QuotedValue(const std::string& value) { return "\"" + ShownText(value) + "\""; }

std::string ShownText(const std::string& text, bool keep_newlines) {
    std::string shown;
    shown.reserve(text.size());
    AppendShownText(text, shown, keep_newlines);
    return shown;
}

void AppendShownText(std::string_view text, std::string& shown, bool keep_newlines) {
    // Most texts hold no control character at all: they go out in one piece.
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // 0xc2 leads the C1 controls in UTF-8 but also printable characters such as U+00A9 (c2
        // a9). It therefore only sends the text to the loop below, which tells the two apart by
        // the second byte.
        return byte >= 0x20 && byte != 0x7f && byte != 0xc2;
    });
    if (plain) {
        shown.append(text);
        return;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because a plain char may be signed: bytes from 0x80 up would then be negative
        // and count as below 0x20.
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n' && keep_newlines) {
            shown += '\n';
        } else if (byte < 0x20 || byte == 0x7f) {
            AppendEscaped(shown, byte);
        } else if (byte == 0xc2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9f) {
            AppendEscaped(shown, byte);
            // The increment takes the second byte along, so c2 9b becomes \xc2\x9b and the loop
            // goes on after the pair.
            AppendEscaped(shown, static_cast<unsigned char>(text[++i]));
        } else {
            shown += text[i];
        }
    }
}

std::string Style::Wrap(const std::string& attributes, const std::string& text) const {
    if (!m_Colour) return text;
    // The closing sequence resets every attribute, not just the ones set here, so text wrapped
    // inside another style ends the outer style too.
    return "\x1b[" + attributes + "m" + text + "\x1b[0m";
}

std::string Style::Rgb(int red, int green, int blue, bool faint, const std::string& text) const {
    std::string attributes =
        "38;2;" + std::to_string(red) + ";" + std::to_string(green) + ";" + std::to_string(blue);
    // Faint is one more attribute before the colour: 255, 0, 0 with faint gives "2;38;2;255;0;0".
    if (faint) attributes = "2;" + attributes;
    return Wrap(attributes, text);
}

bool IsTerminal(std::FILE* stream) {
#if defined(_WIN32)
    return _isatty(_fileno(stream)) != 0;
#else
    return isatty(fileno(stream)) != 0;
#endif
}

bool UseColour(ColorMode mode, std::FILE* stream) {
    // An explicit mode wins over both NO_COLOR and the kind of stream; those count under auto
    // only.
    if (mode != ColorMode::kAuto) return mode == ColorMode::kAlways;
    const char* no_color = std::getenv("NO_COLOR");
    if (no_color && *no_color) return false;
    return IsTerminal(stream);
}

}  // namespace host
