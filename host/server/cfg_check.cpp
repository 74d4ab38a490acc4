// The cfg check's walk over files, lines and commands: lines the console would not run,
// unknown names, values, and variables set twice.
#include "host/server/cfg_check.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>

#include "host/server/cfg_sounds.h"
#include "host/server/cfg_values.h"
#include "host/server/nearest_name.h"
#include "host/server/terminal_text.h"
#include "host/server/tokenizer.h"

namespace host {

namespace {

// Compares cfg files with the registered variables and reports what the console would reject,
// ignore or override, without running anything. CheckCfgFiles opens each file and hands it to
// CheckCfg, which splits it into lines and commands and feeds them in file order to one
// CfgChecker. The checker sorts each command into open quote, known variable, byte-order mark or
// unknown name, and gathers findings until they are moved out at the end. Its memory of which line
// set what lasts for one file, so the same variable in two files is no repeat.
const std::string kByteOrderMark = "\xEF\xBB\xBF";

// A text shorter than start compares unequal, so it gives false without a length check.
bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// Judges the commands of one cfg. Check must see them in file order, since a repeated setting is
// reported against the line seen before it.
class CfgChecker {
public:
    // Keeps a reference to variables, which must outlive the checker, and copies the names once so
    // that NearestNames can take them as a plain list.
    explicit CfgChecker(const std::vector<CfgVariable>& variables) : m_Variables(variables) {
        for (const CfgVariable& variable : variables) m_Names.push_back(variable.name);
    }

    void Check(const ConsoleCommand& command, int line);
    // Moves the list out, so it is called once, after the last Check.
    std::vector<CfgFinding> Findings() { return std::move(m_Findings); }

private:
    void Add(int line, const std::string& text) { m_Findings.push_back({line, text}); }
    void CheckUnknown(const std::string& word, int line);
    void CheckSetting(const CfgVariable& variable, const std::vector<std::string>& words, int line);

    const std::vector<CfgVariable>& m_Variables;
    std::vector<std::string> m_Names;
    // The line that last set each variable, by its registered name.
    std::map<std::string, int> m_SetOn;
    std::vector<CfgFinding> m_Findings;
};

void CfgChecker::Check(const ConsoleCommand& command, int line) {
    if (!command.error.empty()) {
        // An unfinished command may have no words at all, so front() is taken only after that
        // test.
        const CfgVariable* variable =
            command.words.empty() ? nullptr : FindVariable(m_Variables, command.words.front());
        Add(line, "a double quote is left open (the console does not run this command" +
                      (variable ? ", so " + variable->name + " is not set" : std::string()) +
                      "; close the quote)");
        return;
    }
    const std::string& first = command.words.front();
    if (const CfgVariable* variable = FindVariable(m_Variables, first)) {
        CheckSetting(*variable, command.words, line);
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
    // A word without ql_ is reported only when it lies near a registered name. A ql_ word is
    // reported in any case, also when more than two names tie and NearestNames suggests none.
    if (!StartsWith(LowerAscii(word), "ql_") && nearest.empty()) return;
    std::string advice = "cvarlist ql_ lists the plug-in's variables";
    if (nearest.size() == 1) advice = "did you mean " + nearest[0] + "?";
    if (nearest.size() == 2) advice = "did you mean " + nearest[0] + " or " + nearest[1] + "?";
    Add(line, ShownText(word) +
                  " is no variable of the plug-in (the console rejects this command and sets "
                  "nothing; " +
                  advice + ")");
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
    // This return and the one above leave m_SetOn alone: a command that sets nothing must not
    // count as an earlier setting.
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

    const auto earlier = m_SetOn.find(variable.name);
    if (earlier != m_SetOn.end()) {
        const std::string before = "line " + std::to_string(earlier->second);
        Add(line, variable.name + " is set again (" + before +
                      " set it before; this later value wins, so the value on " + before +
                      " has no effect; keep one of the two)");
    }
    m_SetOn[variable.name] = line;
}

}  // namespace

std::vector<CfgFinding> CheckCfg(std::istream& cfg, const std::vector<CfgVariable>& variables) {
    CfgChecker checker(variables);
    std::string text;
    // Lines as the console reads a file it execs.
    for (int line = 1; std::getline(cfg, text); ++line) {
        // CheckCfgFiles opens files in binary mode, so a CRLF line still carries its carriage
        // return, which would otherwise reach the last word.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        for (const ConsoleCommand& command : SplitLine(text)) checker.Check(command, line);
    }
    return checker.Findings();
}

int CheckCfgFiles(const standin::StandInEngine& engine, const std::vector<std::string>& files,
                  const std::string& sound_dir, OutputBuffer& out, Transcript& transcript) {
    const std::vector<CfgVariable> variables = RegisteredVariables(engine);
    if (variables.empty()) {
        transcript.Error({"(command line)", 0},
                         "no console variables are registered: nothing to check against");
        return 2;
    }
    std::error_code no_folder;
    if (!sound_dir.empty() && !std::filesystem::is_directory(sound_dir, no_folder)) {
        transcript.Error({"(command line)", 0},
                         "the sound folder " + QuotedValue(sound_dir) + " is no folder");
        return 2;
    }
    bool any_finding = false;
    bool any_unreadable = false;
    for (const std::string& path : files) {
        // Only a file, as exec takes it: a device such as /dev/zero never ends.
        std::error_code ignored;
        std::ifstream cfg;
        if (std::filesystem::is_regular_file(path, ignored)) cfg.open(path, std::ios::binary);
        if (!cfg.is_open()) {
            transcript.Error({path, 0}, "cannot open the cfg " + QuotedValue(path));
            any_unreadable = true;
            continue;
        }
        std::vector<CfgFinding> findings = CheckCfg(cfg, variables);
        if (!sound_dir.empty()) {
            // The first pass ran into the end of the file; without clear() the failed state would
            // make seekg and the reads after it fail.
            cfg.clear();
            cfg.seekg(0);
            for (CfgFinding& finding : CheckCfgSounds(cfg, variables, sound_dir)) {
                findings.push_back(std::move(finding));
            }
            // Findings without a line (0) sort last by standing in as INT_MAX. The stable sort
            // keeps CheckCfg's findings ahead of the sound findings on the same line.
            std::stable_sort(findings.begin(), findings.end(), [](const auto& a, const auto& b) {
                return (a.line == 0 ? INT_MAX : a.line) < (b.line == 0 ? INT_MAX : b.line);
            });
        }
        for (const CfgFinding& finding : findings) {
            const std::string place =
                finding.line == 0 ? "" : ":" + std::to_string(finding.line);
            const std::string line = ShownText(path) + place + ": " + finding.text + "\n";
            out.Write(line);
            any_finding = true;
        }
    }
    out.Flush();
    // An unreadable file outranks findings, though the other files were still checked and their
    // findings written.
    if (any_unreadable) return 2;
    return any_finding ? 1 : 0;
}

}  // namespace host
