// JSON strings with UTF-8 checked byte by byte, and the fields of an object.
#include "host/server/transcript/json_writer.h"

#include <cstdint>

#include "util/utf8.h"

namespace host {

namespace {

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
            const size_t length = Utf8SequenceLength(text, i, &valid_prefix);
            if (length > 0) {
                i += length;
                continue;
            }
            out.append(data + plain_from, i - plain_from);
            out += kUtf8Replacement;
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
