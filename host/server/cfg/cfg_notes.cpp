// The HUD's time and colour as a client shows them, told where a cfg leaves them poor.
#include "host/server/cfg/cfg_notes.h"

#include <algorithm>

#include "host/server/cfg/cfg_values.h"
#include "host/server/ground/terminal_text.h"
#include "host/server/page/evening_style.h"
#include "util/numbers.h"

namespace host {

namespace {

// A client keeps a plug-in's message at least this long, whatever time it is sent with.
constexpr int kLeastHudSeconds = 10;

// The pointer leads into the map itself, so it holds only as long as the map keeps that entry.
// Null means that the plug-in registered no variable of that name.
const FinalValue* Find(const std::map<std::string, FinalValue>& values, const std::string& name) {
    const auto found = values.find(name);
    return found == values.end() ? nullptr : &found->second;
}

}  // namespace

// The time note comes before the colour note, whichever line is the later one.
std::vector<CfgFinding> HudNotes(const std::map<std::string, FinalValue>& values) {
    std::vector<CfgFinding> notes;
    if (const FinalValue* time = Find(values, "ql_hudmsg_time")) {
        // The same reading that the seconds check uses, so note and finding agree on what the
        // plug-in gets.
        const int seconds = IntegerReading(time->value);
        // Not positive is a finding of its own.
        if (time->line != 0 && seconds > 0 && seconds < kLeastHudSeconds) {
            notes.push_back({time->line,
                             "ql_hudmsg_time " + QuotedValue(time->value) + ": a time under " +
                                 std::to_string(kLeastHudSeconds) +
                                 " seconds makes no difference (a client keeps a plug-in's "
                                 "message at least " +
                                 std::to_string(kLeastHudSeconds) +
                                 " seconds; write 10 to say what clients see)",
                             true});
        }
    }
    // The order matters: shown[0] to shown[3] go into HudColour as red, green, blue and alpha.
    const char* const channels[] = {"ql_hudmsg_red", "ql_hudmsg_green", "ql_hudmsg_blue",
                                    "ql_hudmsg_alpha"};
    int shown[4] = {};
    int line = 0;
    for (int i = 0; i < 4; ++i) {
        const FinalValue* value = Find(values, channels[i]);
        // A colour cannot be judged with a channel missing; a time note already found is still
        // returned.
        if (!value) return notes;
        shown[i] = ColourChannel(value->value.c_str());
        line = std::max(line, value->line);
    }
    const HudColour colour{shown[0], shown[1], shown[2], shown[3]};
    if (line == 0 || !HardToRead(colour)) return notes;
    // The same colour at full alpha tells which advice helps: raising alpha if that makes it
    // readable, a lighter colour if it does not.
    const HudColour opaque{shown[0], shown[1], shown[2], 255};
    const std::string better =
        HardToRead(opaque) ? "a lighter colour reads better"
                           : "at alpha 255 it comes to " + RatioText(HudLineContrast(opaque));
    notes.push_back({line,
                     "the HUD colour " + Channels(colour) +
                         " (red, green, blue, alpha) has a "
                         "contrast of " +
                         RatioText(HudLineContrast(colour)) +
                         " over a dark scene, below 3:1, the least that WCAG allows even for large "
                         "text (players may not read the messages; " +
                         better + ")",
                     true});
    return notes;
}

}  // namespace host
