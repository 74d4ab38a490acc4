// The console language's lexical rules: blanks, quotes, comments and command separators.
#include "host/server/console/tokenizer.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace host {

namespace {

// A line feed is not among them: it would become part of a word, so a line must come without its
// own, as ReadLine gives it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string Trimmed(const std::string& text) {
    size_t first = 0;
    size_t last = text.size();
    while (first < last && IsBlank(text[first])) ++first;
    while (last > first && IsBlank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

}  // namespace

std::vector<ConsoleCommand> SplitLine(const std::string& line) {
    std::vector<ConsoleCommand> commands;
    ConsoleCommand current;
    std::string word;
    bool in_word = false;
    bool in_quote = false;
    size_t command_start = 0;

    // in_word, not the length of word, tells whether there is a word to keep, so that "" yields an
    // empty one.
    auto end_word = [&] {
        if (in_word) current.words.push_back(word);
        word.clear();
        in_word = false;
    };
    auto end_command = [&](size_t end) {
        end_word();
        current.text = Trimmed(line.substr(command_start, end - command_start));
        if (!current.words.empty() || !current.error.empty()) commands.push_back(current);
        current = ConsoleCommand{};
    };

    size_t i = 0;
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (in_quote) {
            if (c == '"') {
                in_quote = false;
                // The closing quote ends the word at once: a"b c"d gives the three words a, b c
                // and d.
                end_word();
            } else {
                word += c;
            }
        } else if (c == '"') {
            end_word();
            in_quote = true;
            in_word = true;
        } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
            // i stays at the first slash, so the text that end_command cuts out below leaves the
            // comment off. Unquoted a//b gives the word a.
            break;
        } else if (c == ';') {
            end_command(i);
            command_start = i + 1;
        } else if (IsBlank(c)) {
            end_word();
        } else {
            word += c;
            in_word = true;
        }
    }
    // Must come before end_command, which stores the current command and then resets it; set
    // later, the error would be lost.
    if (in_quote) current.error = "missing closing quote";
    end_command(i);
    return commands;
}

bool AppendCommandText(const std::vector<std::string>& words, std::string& out) {
    bool exact = true;
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        if (i) out += ' ';
        bool quote = word.empty();
        for (size_t c = 0; c < word.size() && !quote; ++c) {
            quote = IsBlank(word[c]) || word[c] == ';' || word[c] == '"' ||
                    (word[c] == '/' && c + 1 < word.size() && word[c + 1] == '/');
        }
        if (quote) out += '"';
        for (char c : word) {
            if (c == '"') exact = false;
            out += c == '"' ? '\'' : c;
        }
        if (quote) out += '"';
    }
    return exact;
}

bool ReadWholeNumber(const std::string& text, int* value) {
    size_t digits = 0;
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) digits = 1;
    if (digits == text.size()) return false;
    // strtoll would skip leading blanks and stop at trailing text without complaint, so each
    // character is checked first.
    for (size_t i = digits; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
    }
    // strtoll sets errno on failure but does not clear it on success. 2147483648 fits a long long
    // and fails the INT_MAX test instead; *value is written only on success.
    errno = 0;
    const long long number = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || number < INT_MIN || number > INT_MAX) return false;
    *value = static_cast<int>(number);
    return true;
}

}  // namespace host
