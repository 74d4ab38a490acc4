// Splits a line of the server console's language into commands and their words.
#pragma once

#include <string>
#include <vector>

namespace host {

// One command of a line: its words (the first is the command's name) and its text as
// written, for the transcript. A command with an error is reported and never run.
struct ConsoleCommand {
    std::vector<std::string> words;
    std::string text;
    std::string error;
};

// Splits line as the server console does: words are separated by blanks, double quotes
// group a word (an empty pair gives an empty word), "//" outside quotes starts a comment
// that runs to the end of the line, and ";" outside quotes ends a command. A quote left
// open makes the last command an error. Commands without words are dropped.
std::vector<ConsoleCommand> SplitLine(const std::string& line);

// Appends words to out as one command that SplitLine reads back as the same words: a word is
// quoted when it is empty or holds a blank, ";" or "//". A double quote cannot stand inside
// a word of the console language: it is written as "'" and the result is false.
bool AppendCommandText(const std::vector<std::string>& words, std::string& out);

// Reads text as a whole signed 32-bit number: an optional sign, then decimal digits and
// nothing else. Returns false for anything else, also for a number outside the range.
bool ReadWholeNumber(const std::string& text, int* value);

}  // namespace host
