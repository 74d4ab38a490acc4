// The cfg check's walk over files, lines and commands: lines the console would not run,
// unknown names, values, and variables set twice.
#include "host/server/cfg/cfg_check.h"

#include <algorithm>
#include <climits>
#include <map>

#include "host/server/cfg/cfg_final_values.h"
#include "host/server/cfg/cfg_notes.h"
#include "host/server/cfg/cfg_sounds.h"
#include "host/server/cfg/cfg_values.h"
#include "host/server/cfg/nearest_name.h"
#include "host/server/console/script_file.h"
#include "host/server/console/tokenizer.h"
#include "host/server/ground/terminal_text.h"
#include "host/server/sounds/sound_paths.h"

namespace host {

namespace {

// Checks cfg files against the plug-in's registered variables and writes what it finds, one line
// per finding, then a summary. CheckCfgFiles opens each file and hands it to FileFindings, which
// reads the same stream up to three times: for the commands, for notes on the final values and,
// when a sound folder is given, for the sounds. CheckCfg does the first reading, splitting lines
// into commands and passing each to a CfgChecker. That checker remembers which line set which
// variable, so repeats are noticed within one file and not across files.
const std::string kByteOrderMark = "\xEF\xBB\xBF";

// compare stops at the end of a shorter text, so "ql" does not start with "ql_" and no length
// check is needed.
bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

class CfgChecker {
public:
    // Keeps a reference to the variables, which must outlive the checker. The names are copied out
    // because NearestNames takes a plain list of them.
    explicit CfgChecker(const std::vector<CfgVariable>& variables) : m_Variables(variables) {
        for (const CfgVariable& variable : variables) m_Names.push_back(variable.name);
    }

    void Check(const ConsoleCommand& command, int line);
    // Takes the place of Check for such a line: none of its commands is looked at, so none counts
    // as a setting or as an earlier value.
    void TooLong(int line) {
        Add(line, "a line of more than " + std::to_string(kMostLineBytes) +
                      " bytes (the console skips it and runs nothing of it; split it into "
                      "lines of one command each)");
    }
    // Moves the list out, so call it once, after the last command.
    std::vector<CfgFinding> Findings() { return std::move(m_Findings); }
    int Settings() const { return m_Settings; }

private:
    void Add(int line, const std::string& text) { m_Findings.push_back({line, text}); }
    void CheckUnknown(const std::string& word, int line);
    void CheckSetting(const CfgVariable& variable, const std::vector<std::string>& words, int line);
    // True when the command has been reported here in full, which makes Check skip CheckSetting
    // and keeps one mistake from being reported twice.
    bool CheckFalseQuotes(const CfgVariable& variable, const std::vector<std::string>& words,
                          int line);

    const std::vector<CfgVariable>& m_Variables;
    std::vector<std::string> m_Names;
    // The line that last set each variable, by its registered name.
    std::map<std::string, int> m_SetOn;
    std::vector<CfgFinding> m_Findings;
    int m_Settings = 0;  // commands that name one of the variables
};

// Quote marks that people and word processors write, which the console takes as letters.
struct FalseQuote {
    const char* mark;
    const char* kind;
};
// The order does not matter: no mark begins or ends another, so at most one matches at either end
// of a text.
constexpr FalseQuote kFalseQuotes[] = {
    {"'", "single quotes"},
    {"\xE2\x80\x98", "curly quotes"},  // left single quotation mark
    {"\xE2\x80\x99", "curly quotes"},  // right single quotation mark
    {"\xE2\x80\x9C", "curly quotes"},  // left double quotation mark
    {"\xE2\x80\x9D", "curly quotes"},  // right double quotation mark
};

const FalseQuote* FalseQuoteAt(const std::string& text, bool at_end) {
    for (const FalseQuote& quote : kFalseQuotes) {
        const std::string mark = quote.mark;
        // Without this guard the subtraction below would wrap round for a text shorter than the
        // mark, such as a one-byte text against a three-byte curly quote.
        if (text.size() < mark.size()) continue;
        if (text.compare(at_end ? text.size() - mark.size() : 0, mark.size(), mark) == 0) {
            return &quote;
        }
    }
    return nullptr;
}

void CfgChecker::Check(const ConsoleCommand& command, int line) {
    if (!command.error.empty()) {
        // A command with an error may have no words, so the name is looked up only when there is
        // one. This case must come first, since the code below takes the first word unchecked.
        const CfgVariable* variable =
            command.words.empty() ? nullptr : FindVariable(m_Variables, command.words.front());
        Add(line, "a double quote is left open (the console does not run this command" +
                      (variable ? ", so " + variable->name + " is not set" : std::string()) +
                      "; close the quote)");
        return;
    }
    const std::string& first = command.words.front();
    if (const CfgVariable* variable = FindVariable(m_Variables, first)) {
        // Counted before the value is judged, so a variable named without a value or with too many
        // words still counts. A command with an open quote has returned above and does not.
        ++m_Settings;
        if (!CheckFalseQuotes(*variable, command.words, line)) {
            CheckSetting(*variable, command.words, line);
        }
    } else if (StartsWith(first, kByteOrderMark)) {
        Add(line, "the file begins with a byte-order mark (the console takes it as part of " +
                      QuotedValue(first.substr(kByteOrderMark.size())) +
                      ", an unknown command, and runs nothing of it; save the file as UTF-8 "
                      "without a byte-order mark)");
    } else {
        CheckUnknown(first, line);
    }
}

void CfgChecker::CheckUnknown(const std::string& word, int line) {
    // Other words are the server's own commands and variables, none of the plug-in's.
    const std::vector<std::string> nearest = NearestNames(word, m_Names);
    // Silent unless the word has the plug-in's prefix in either case or comes close to one of its
    // names, so a server command far from them all gives no finding.
    if (!StartsWith(LowerAscii(word), "ql_") && nearest.empty()) return;
    std::string advice = "cvarlist ql_ lists the plug-in's variables";
    // One or two near names are suggested; with none, or with more than two, the general advice
    // stands.
    if (nearest.size() == 1) advice = "did you mean " + nearest[0] + "?";
    if (nearest.size() == 2) advice = "did you mean " + nearest[0] + " or " + nearest[1] + "?";
    Add(line, ShownWord(word) +
                  " is no variable of the plug-in (the console rejects this command and sets "
                  "nothing; " +
                  advice + ")");
}

bool CfgChecker::CheckFalseQuotes(const CfgVariable& variable,
                                  const std::vector<std::string>& words, int line) {
    if (words.size() < 2) return false;
    std::string joined;
    // Joins the words with one blank each, since a falsely quoted value with blanks arrives in
    // pieces: 'a b' comes as the words 'a and b' and is put together again to find both marks.
    for (size_t i = 1; i < words.size(); ++i) joined += (i > 1 ? " " : "") + words[i];
    const FalseQuote* open = FalseQuoteAt(joined, false);
    // The closing mark may be of another kind than the opening one; the message names the kind of
    // the opening mark.
    const FalseQuote* close = open ? FalseQuoteAt(joined, true) : nullptr;
    if (!close) return false;
    const size_t open_size = std::string(open->mark).size();
    const size_t close_size = std::string(close->mark).size();
    // A text of a single mark matches at both ends with the same bytes. It is 1 byte long where
    // two marks need 2, so it is left to CheckSetting.
    if (joined.size() < open_size + close_size) return false;
    const std::string inner = joined.substr(open_size, joined.size() - open_size - close_size);
    const std::string what =
        words.size() == 2
            ? "they become part of the value, so it is set to " + QuotedValue(words[1])
            : "it takes them as letters of " + std::to_string(words.size() - 1) +
                  " words and does not run this command, so " + variable.name + " is not set";
    Add(line, variable.name + " " + ShownWord(joined) + " is written in " + open->kind +
                  ", which are no quotes to the console (" + what +
                  "; write straight double quotes: " + variable.name + " " + QuotedValue(inner) +
                  ")");
    return true;
}

void CfgChecker::CheckSetting(const CfgVariable& variable, const std::vector<std::string>& words,
                              int line) {
    if (words.size() == 1) {
        Add(line, variable.name +
                      " has no value (the console only prints it and sets nothing; write a "
                      "value after the name, such as " +
                      variable.name + " " + QuotedValue(variable.default_value) + ")");
        return;
    }
    // The count leaves out the name: ql_prepare_hudmsg Round $rn is reported as 2 words, with
    // "Round $rn" as the value to quote.
    if (words.size() > 2) {
        std::string joined;
        for (size_t i = 1; i < words.size(); ++i) joined += (i > 1 ? " " : "") + words[i];
        Add(line, variable.name + " is given " + std::to_string(words.size() - 1) +
                      " words for one value (the console does not run this command, so " +
                      variable.name + " is not set; quote a value with blanks: " + variable.name +
                      " " + QuotedValue(joined) + ")");
        return;
    }
    for (const std::string& finding : ValueFindings(variable, words[1])) Add(line, finding);

    // Only a command with exactly one value gets this far, so a command the console would not run
    // is never named as the earlier setting.
    const auto earlier = m_SetOn.find(variable.name);
    if (earlier != m_SetOn.end()) {
        const std::string before = "line " + std::to_string(earlier->second);
        Add(line, variable.name + " is set again (" + before +
                      " set it before; this later value wins, so the value on " + before +
                      " has no effect; keep one of the two)");
    }
    m_SetOn[variable.name] = line;
}

// The last line of a check: how much was checked and what was found.
std::string CheckSummary(size_t files, size_t unreadable, int settings, size_t findings,
                         size_t notes) {
    const auto count = [](size_t n, const char* one, const char* many) {
        return std::to_string(n) + " " + (n == 1 ? one : many);
    };
    // For three files of which one cannot be read this gives "2 of 3 cfgs (1 cannot be read)"; the
    // noun follows the total, not the number read.
    const std::string checked = unreadable == 0
                                    ? count(files, "cfg", "cfgs")
                                    : std::to_string(files - unreadable) + " of " +
                                          count(files, "cfg", "cfgs") + " (" +
                                          std::to_string(unreadable) + " cannot be read)";
    return "checked " + checked + ", " +
           count(static_cast<size_t>(settings), "setting", "settings") +
           " of the plug-in's variables: " +
           (findings == 0 ? std::string("no findings") : count(findings, "finding", "findings")) +
           (notes == 0 ? "" : "; " + count(notes, "note", "notes")) + "\n";
}

}  // namespace

std::vector<CfgFinding> CheckCfg(std::istream& cfg, const std::vector<CfgVariable>& variables,
                                 int* settings) {
    CfgChecker checker(variables);
    std::string text;
    // Lines as the console reads a file it execs.
    int line = 0;
    for (LineRead read; (read = ReadLine(cfg, &text)) != LineRead::kEnd;) {
        // Counted before the length is looked at, so a skipped line keeps its number and the
        // findings after it point to the right place.
        ++line;
        if (read == LineRead::kTooLong) {
            checker.TooLong(line);
            continue;
        }
        // Takes off the carriage return of a file with CRLF line ends, which would otherwise reach
        // SplitLine as part of the line's last command.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        for (const ConsoleCommand& command : SplitLine(text)) checker.Check(command, line);
    }
    if (settings) *settings = checker.Settings();
    return checker.Findings();
}

namespace {

// One file's findings in line order; those of the sounds' defaults, which have no line, last.
std::vector<CfgFinding> FileFindings(std::istream& cfg, const std::vector<CfgVariable>& variables,
                                     const std::string& sound_dir, int* settings) {
    std::vector<CfgFinding> findings = CheckCfg(cfg, variables, settings);
    const auto add = [&findings](std::vector<CfgFinding> more) {
        for (CfgFinding& finding : more) findings.push_back(std::move(finding));
    };
    // The stream has been read to its end, and seekg does nothing while a failure is still
    // flagged, so the state is cleared before going back to the start.
    cfg.clear();
    cfg.seekg(0);
    add(HudNotes(FinalValues(cfg, variables)));
    if (!sound_dir.empty()) {
        cfg.clear();
        cfg.seekg(0);
        add(CheckCfgSounds(cfg, variables, sound_dir));
    }
    std::stable_sort(findings.begin(), findings.end(), [](const auto& a, const auto& b) {
        return (a.line == 0 ? INT_MAX : a.line) < (b.line == 0 ? INT_MAX : b.line);
    });
    return findings;
}

}  // namespace

int CheckCfgFiles(const standin::StandInEngine& engine, const std::vector<std::string>& files,
                  const std::string& sound_dir, OutputBuffer& out, Transcript& transcript) {
    const std::vector<CfgVariable> variables = RegisteredVariables(engine);
    // Both checks before the loop concern every file alike, so they return 2 before a cfg is
    // opened and without a summary.
    if (variables.empty()) {
        transcript.Error(kCommandLine,
                         "no console variables are registered: nothing to check against");
        return 2;
    }
    const std::string folder_problem = sound_dir.empty() ? "" : SoundFolderProblem(sound_dir);
    if (!folder_problem.empty()) {
        transcript.Error(kCommandLine, folder_problem);
        return 2;
    }
    size_t findings = 0;
    size_t notes = 0;
    size_t unreadable = 0;
    int settings = 0;
    for (const std::string& path : files) {
        // Only a file, as exec takes it: a device such as /dev/zero never ends.
        InputFile cfg;
        const std::string problem = OpenScriptFile(path, &cfg);
        if (!problem.empty()) {
            transcript.Error({path, 0},
                             "cannot open the cfg " + QuotedValue(path) + ": " + problem);
            // An unreadable file does not stop the run: the others are still checked, and the
            // result becomes 2 at the end.
            ++unreadable;
            continue;
        }
        int file_settings = 0;
        const std::vector<CfgFinding> file_findings =
            FileFindings(cfg, variables, sound_dir, &file_settings);
        for (const CfgFinding& finding : file_findings) {
            const std::string place = finding.line == 0 ? "" : ":" + std::to_string(finding.line);
            out.Write(ShownText(path) + place + ": " + (finding.note ? "note: " : "") +
                      finding.text + "\n");
            // Notes are counted apart because they do not affect the result: a run with notes
            // alone still returns 0.
            ++(finding.note ? notes : findings);
        }
        settings += file_settings;
    }
    out.Write(CheckSummary(files.size(), unreadable, settings, findings, notes));
    out.Flush();
    // A file that could not be read outranks findings, so 1 means that every file was read and at
    // least one finding was made.
    if (unreadable > 0) return 2;
    return findings > 0 ? 1 : 0;
}

}  // namespace host
