// JSON strings with UTF-8 checked byte by byte, and the fields of an object.
#include "host/server/json_writer.h"

#include <cstdint>

namespace host {

namespace {

constexpr char kReplacement[] = "\xef\xbf\xbd";

// The length of the well-formed UTF-8 sequence at text[at], whose first byte is lead (0x80 or
// above); 0 when it is ill-formed, and *valid_prefix then holds how many of its bytes form the
// longest start of a well-formed sequence (at least 1), which one U+FFFD replaces.
size_t Utf8Length(std::string_view text, size_t at, size_t* valid_prefix) {
    const auto byte = [&](size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byte(at);
    size_t length = 0;
    std::uint8_t low = 0x80;  // the range of the second byte; later ones are 80..BF
    std::uint8_t high = 0xbf;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;   // no overlong forms
        if (lead == 0xed) high = 0x9f;  // no surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;   // no overlong forms
        if (lead == 0xf4) high = 0x8f;  // nothing above U+10FFFF
    } else {
        *valid_prefix = 1;
        return 0;
    }
    for (size_t i = 1; i < length; ++i) {
        const bool fits = at + i < text.size() && byte(at + i) >= (i == 1 ? low : 0x80) &&
                          byte(at + i) <= (i == 1 ? high : 0xbf);
        if (!fits) {
            *valid_prefix = i;
            return 0;
        }
    }
    return length;
}

void AppendEscape(std::uint8_t byte, std::string& out) {
    static const char kDigits[] = "0123456789abcdef";
    switch (byte) {
        case '"':
            out += "\\\"";
            return;
        case '\\':
            out += "\\\\";
            return;
        case '\b':
            out += "\\b";
            return;
        case '\f':
            out += "\\f";
            return;
        case '\n':
            out += "\\n";
            return;
        case '\r':
            out += "\\r";
            return;
        case '\t':
            out += "\\t";
            return;
        default:
            out += "\\u00";
            out += kDigits[byte >> 4];
            out += kDigits[byte & 0xf];
    }
}

// The bytes that go into a JSON string as they are: printable ASCII but the quote and the
// backslash. Everything else needs a look: an escape, or a check of its UTF-8 sequence.
struct PlainBytes {
    bool plain[256] = {};
    constexpr PlainBytes() {
        for (int byte = 0x20; byte < 0x80; ++byte) plain[byte] = byte != '"' && byte != '\\';
    }
};
constexpr PlainBytes kPlain;

}  // namespace

void AppendJsonString(std::string_view text, std::string& out) {
    out += '"';
    const char* const data = text.data();
    const size_t size = text.size();
    size_t plain_from = 0;  // the start of bytes that go out as they are
    size_t i = 0;
    for (;;) {
        while (i < size && kPlain.plain[static_cast<std::uint8_t>(data[i])]) ++i;
        if (i == size) break;
        const auto byte = static_cast<std::uint8_t>(data[i]);
        if (byte >= 0x80) {
            size_t valid_prefix = 0;
            const size_t length = Utf8Length(text, i, &valid_prefix);
            if (length > 0) {
                i += length;
                continue;
            }
            out.append(data + plain_from, i - plain_from);
            out += kReplacement;
            i += valid_prefix;
        } else {
            out.append(data + plain_from, i - plain_from);
            AppendEscape(byte, out);
            ++i;
        }
        plain_from = i;
    }
    out.append(data + plain_from, size - plain_from);
    out += '"';
}

void AppendJsonNumber(long long number, std::string& out) {
    char digits[24];
    char* end = digits + sizeof(digits);
    char* start = end;
    // Through the unsigned magnitude, so the most negative number has one too.
    unsigned long long magnitude = number < 0 ? 0ull - static_cast<unsigned long long>(number)
                                              : static_cast<unsigned long long>(number);
    do {
        *--start = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0) *--start = '-';
    out.append(start, static_cast<size_t>(end - start));
}

std::string& JsonObjectWriter::Name(std::string_view name) {
    if (!m_First) m_Out += ',';
    m_First = false;
    AppendJsonString(name, m_Out);
    m_Out += ':';
    return m_Out;
}

JsonObjectWriter& JsonObjectWriter::Text(std::string_view name, std::string_view text) {
    AppendJsonString(text, Name(name));
    return *this;
}

JsonObjectWriter& JsonObjectWriter::Number(std::string_view name, long long number) {
    AppendJsonNumber(number, Name(name));
    return *this;
}

JsonObjectWriter& JsonObjectWriter::Boolean(std::string_view name, bool value) {
    Name(name) += value ? "true" : "false";
    return *this;
}

JsonObjectWriter& JsonObjectWriter::Null(std::string_view name) {
    Name(name) += "null";
    return *this;
}

}  // namespace host
