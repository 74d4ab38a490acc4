// Opening the files the console runs: scripts named on the command line and files given to
// exec follow the same rules, and reading them line by line keeps memory bounded.
#pragma once

#include <fstream>
#include <istream>
#include <string>

namespace host {

// Opens path for reading into *file when it names a regular, readable file; otherwise
// returns why not ("no such file", "a folder, not a file", ...), and *file stays closed.
// A folder or a device is refused before it is read: /dev/zero would never end.
std::string OpenScriptFile(const std::string& path, std::ifstream* file);
// The reasons OpenScriptFile gives for a path that names nothing, and for a device or pipe.
extern const char kNoSuchFile[];
extern const char kNotARegularFile[];
// Why a path named on the command line cannot be read as a script or a log, with the hint
// that - reads standard input where it helps; "" when it can be read, and for "-".
std::string CommandLineFileProblem(const std::string& path);

// The longest line the console takes; the engine's own console takes far less.
constexpr size_t kMostLineBytes = 64 * 1024;

enum class LineRead { kLine, kTooLong, kEnd };
// Reads the next line of in into *line, without its line break. A line of more than
// kMostLineBytes bytes is read to its end but not kept (kTooLong); kEnd when in has no
// more lines. With budget, at most *budget bytes are read, each taken off it; none left is
// the end (a stream that never ends, /dev/zero, still ends).
LineRead ReadLine(std::istream& in, std::string* line, size_t* budget = nullptr);

}  // namespace host
