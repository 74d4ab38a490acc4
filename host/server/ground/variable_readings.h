// The plug-in's console variables as the host's checks and lists see them: what the plug-in
// registered, and how it reads each one.
#pragma once

#include <string>
#include <vector>

#include "host/standin/standin_engine.h"
#include "util/ascii_case.h"

namespace host {

// How the plug-in reads a variable's value.
enum class ValueKind {
    kSwitch,         // integer reading; non-zero is on
    kSeconds,        // integer reading; how long a HUD message stays
    kColourChannel,  // text reading, a "%d" number of which the low 8 bits are kept
    kSound,          // text reading, the path every client is asked to play
    kMessage,        // text reading, a HUD message template
    kText,           // text reading, nothing more known
};

// The announcement a message template belongs to, which decides the terms it fills.
enum class MessageKind { kNone, kRoundStart, kHeadshot, kStreak };

struct Reading {
    ValueKind kind = ValueKind::kText;
    MessageKind message = MessageKind::kNone;
};

struct CfgVariable {
    std::string name;
    std::string default_value;
    int flags = 0;
    Reading reading;
};

// How the plug-in reads the variable called name (letter case ignored). The rules go by
// families of names; a name no rule covers reads as kText, which no value check applies to.
Reading ReadingOf(const std::string& name);

// The loaded plug-in's registered console variables in the order the plug-in made them, with
// their defaults, flags and readings. Empty when none is registered.
std::vector<CfgVariable> RegisteredVariables(const standin::StandInEngine& engine);

// A sound variable of the plug-in's and the announcement it sounds.
struct AnnouncementSound {
    std::string variable;
    std::string announcement;  // "round_start", "first_blood", "headshot" or "multikill_N"
};

// The sound variables the loaded plug-in registered that belong to an announcement, in the
// order of the announcements: round start, first blood, headshot, then the streak steps by
// their kill count.
std::vector<AnnouncementSound> AnnouncementSounds(const standin::StandInEngine& engine);

// The variable called name among variables, letter case ignored as the console ignores it;
// null when there is none.
const CfgVariable* FindVariable(const std::vector<CfgVariable>& variables, const std::string& name);

}  // namespace host
