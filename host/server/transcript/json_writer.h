// Writes a JSON object straight into a text, field by field, without building a document
// first: the --json transcript writes millions of records in a long match.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Appends text as a JSON string, quotes included. Quotes, backslashes and control characters
// are escaped; bytes that are not valid UTF-8 become U+FFFD, one for each maximal ill-formed
// subsequence, so the result is always valid JSON.
void AppendJsonString(std::string_view text, std::string& out);

// One object: the constructor writes "{", each field adds "name":value in order, End "}".
// Names are passed as written; out stays the caller's and must outlive the writer.
class JsonObjectWriter {
public:
    explicit JsonObjectWriter(std::string& out) : m_Out(out) { m_Out += '{'; }
    // Goes on with an object whose start and first fields are written already (elsewhere).
    static JsonObjectWriter Continuing(std::string& out) { return JsonObjectWriter(out, false); }

    JsonObjectWriter& Text(std::string_view name, std::string_view text);
    JsonObjectWriter& Number(std::string_view name, long long number);
    JsonObjectWriter& Boolean(std::string_view name, bool value);
    JsonObjectWriter& Null(std::string_view name);
    // The name of a field whose value the caller appends next, e.g. an array.
    std::string& Name(std::string_view name);
    void End() { m_Out += '}'; }

private:
    JsonObjectWriter(std::string& out, bool first) : m_Out(out), m_First(first) {}

    std::string& m_Out;
    bool m_First = true;
};

// Appends number in decimal.
void AppendJsonNumber(long long number, std::string& out);

}  // namespace host
