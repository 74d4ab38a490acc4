// Running a cfg's settings in order, without the plug-in, to know what they leave.
#include "host/server/cfg/cfg_final_values.h"

#include "host/server/console/script_file.h"
#include "host/server/console/tokenizer.h"

namespace host {

std::map<std::string, FinalValue> FinalValues(std::istream& cfg,
                                              const std::vector<CfgVariable>& variables) {
    std::map<std::string, FinalValue> values;
    for (const CfgVariable& variable : variables)
        values[variable.name] = {variable.default_value, 0};
    std::string text;
    int line = 0;
    for (LineRead read; (read = ReadLine(cfg, &text)) != LineRead::kEnd;) {
        ++line;
        if (read == LineRead::kTooLong) continue;  // the console skips it
        if (!text.empty() && text.back() == '\r') text.pop_back();
        for (const ConsoleCommand& command : SplitLine(text)) {
            // Only a command the console runs sets anything.
            if (!command.error.empty() || command.words.size() != 2) continue;
            if (const CfgVariable* variable = FindVariable(variables, command.words[0])) {
                values[variable->name] = {command.words[1].substr(0, command.words[1].find('\0')),
                                          line};
            }
        }
    }
    return values;
}

}  // namespace host
