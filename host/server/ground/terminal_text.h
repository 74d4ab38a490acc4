// Texts made safe and styled for a terminal: the plug-in's texts and the operator's values
// may hold any bytes, and a terminal must not take them as its own control sequences.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace host {

// text with every control character written as \xNN: the C0 controls, DEL and the C1
// controls in their UTF-8 form. Newlines stay when keep_newlines is set. Other bytes,
// invalid UTF-8 among them, pass unchanged.
std::string ShownText(const std::string& text, bool keep_newlines = false);
// The same, appended to out.
void AppendShownText(std::string_view text, std::string& out, bool keep_newlines = false);
// text in double quotes, with control characters shown as \xNN.
std::string QuotedValue(const std::string& value);

// ANSI styles, or plain text when colour is off.
class Style {
public:
    explicit Style(bool colour) : m_Colour(colour) {}
    bool Colour() const { return m_Colour; }

    std::string Bold(const std::string& text) const { return Wrap("1", text); }
    std::string Dim(const std::string& text) const { return Wrap("2", text); }
    std::string Red(const std::string& text) const { return Wrap("31", text); }
    std::string Yellow(const std::string& text) const { return Wrap("33", text); }
    // text in a 24-bit colour, dim when faint is set.
    std::string Rgb(int red, int green, int blue, bool faint, const std::string& text) const;

private:
    std::string Wrap(const std::string& attributes, const std::string& text) const;

    bool m_Colour;
};

enum class ColorMode { kAuto, kAlways, kNever };

// Whether to colour what goes to stream: always, never, or under auto when the stream is a
// terminal and the NO_COLOR variable is unset or empty.
bool UseColour(ColorMode mode, std::FILE* stream);

bool IsTerminal(std::FILE* stream);

}  // namespace host
