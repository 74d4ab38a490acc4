// Looking up the files of a cfg's sound paths in a sound/ folder.
#include "host/server/cfg/cfg_sounds.h"

#include "host/server/cfg/cfg_final_values.h"
#include "host/server/cfg/cfg_values.h"
#include "host/server/ground/terminal_text.h"
#include "host/server/sounds/sound_paths.h"

namespace host {

// Judges the sound files by the values a cfg ends with, not by each command on the way.
// FinalValues runs the cfg first; each sound variable's value is then tested for leaving the
// folder, and only a path that stays inside is looked up on disk. Findings come in the order of
// variables, not of lines, and sound_dir must not be empty.
std::vector<CfgFinding> CheckCfgSounds(std::istream& cfg, const std::vector<CfgVariable>& variables,
                                       const std::string& sound_dir) {
    const std::map<std::string, FinalValue> values = FinalValues(cfg, variables);
    std::vector<CfgFinding> findings;
    for (const CfgVariable& variable : variables) {
        if (variable.reading.kind != ValueKind::kSound) continue;
        // at() finds an entry for each variable, since FinalValues starts from the defaults of
        // this same list.
        const FinalValue& sound = values.at(variable.name);
        if (sound.value.empty()) continue;
        const std::string setting =
            sound.line == 0 ? variable.name + " keeps its default " + QuotedValue(sound.value)
                            : variable.name + " " + QuotedValue(sound.value);
        const std::string escape = SoundPathEscape(sound.value);
        if (!escape.empty()) {
            findings.push_back(
                {sound.line, setting + " leads out of the sound/ folder " + escape +
                                 " (a client plays no such sound, and no download list may "
                                 "name it; write a path inside sound/, such as "
                                 "\"misc/prepare.wav\")"});
            // Without this, the path would be looked up outside sound_dir.
            continue;
        }
        const bool separated = sound_dir.back() == '/' || sound_dir.back() == '\\';
        const std::string file = sound_dir + (separated ? "" : "/") + sound.value;
        // SoundFileProblem reports here whether a client still plays the file; the advice about
        // hearing nothing is added only when it does not.
        bool plays = false;
        const std::string problem = SoundFileProblem(file, sound.value, &plays);
        if (problem.empty()) continue;
        findings.push_back({sound.line, setting + ", but " + ShownText(file) + " is " + problem +
                                            (plays ? "" : " (a client without a playable file "
                                                          "hears nothing for it; put the sound "
                                                          "there, or name one that is)")});
    }
    return findings;
}

}  // namespace host
