// Which of the plug-in's variables is read how, and which sound is whose announcement: rules
// by name family, applied to what the plug-in registered.
#include "host/server/ground/variable_readings.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace host {

namespace {

struct ReadingRule {
    // '#' stands for one or more digits, '*' for one or more characters of any kind.
    const char* pattern;
    Reading reading;
};

// The first rule whose pattern matches wins. Families rather than single names, so the list
// of names itself is always the plug-in's own.
const ReadingRule kRules[] = {
    {"ql_headshot", {ValueKind::kSwitch}},
    {"ql_firstblood", {ValueKind::kSwitch}},
    {"ql_prepare", {ValueKind::kSwitch}},
    {"ql_multikill", {ValueKind::kSwitch}},
    {"ql_*_sound", {ValueKind::kSound}},
    {"ql_multikill_#", {ValueKind::kSound}},
    {"ql_prepare_hudmsg", {ValueKind::kMessage, MessageKind::kRoundStart}},
    {"ql_headshot_hudmsg_#", {ValueKind::kMessage, MessageKind::kHeadshot}},
    {"ql_multikill_#_hudmsg", {ValueKind::kMessage, MessageKind::kStreak}},
    {"ql_hudmsg_red", {ValueKind::kColourChannel}},
    {"ql_hudmsg_green", {ValueKind::kColourChannel}},
    {"ql_hudmsg_blue", {ValueKind::kColourChannel}},
    {"ql_hudmsg_alpha", {ValueKind::kColourChannel}},
    {"ql_hudmsg_time", {ValueKind::kSeconds}},
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool Matches(const char* pattern, const char* name) {
    if (*pattern == '\0') return *name == '\0';
    if (*pattern == '#' || *pattern == '*') {
        const bool digits = *pattern == '#';
        // At least one character, then every longer run that the rest may follow.
        for (const char* end = name; *end && (!digits || IsDigit(*end));) {
            ++end;
            if (Matches(pattern + 1, end)) return true;
        }
        return false;
    }
    return *pattern == *name && Matches(pattern + 1, name + 1);
}

}  // namespace

Reading ReadingOf(const std::string& name) {
    const std::string lower = LowerAscii(name);
    for (const ReadingRule& rule : kRules) {
        if (Matches(rule.pattern, lower.c_str())) return rule.reading;
    }
    return Reading{};
}

std::vector<CfgVariable> RegisteredVariables(const standin::StandInEngine& engine) {
    std::vector<CfgVariable> variables;
    // The console received them newest first.
    const std::vector<ConCommandBase*>& registered = engine.Registered();
    for (auto it = registered.rbegin(); it != registered.rend(); ++it) {
        if ((*it)->IsCommand()) continue;
        const ConVar* variable = static_cast<const ConVar*>(*it);
        CfgVariable entry;
        entry.name = variable->GetName() ? variable->GetName() : "";
        entry.default_value = variable->GetDefault() ? variable->GetDefault() : "";
        entry.flags = variable->GetFlags();
        entry.reading = ReadingOf(entry.name);
        variables.push_back(entry);
    }
    return variables;
}

std::vector<AnnouncementSound> AnnouncementSounds(const standin::StandInEngine& engine) {
    // The announcements with a sound of their own, in their order; the streak steps follow.
    static const std::pair<const char*, const char*> kNamed[] = {
        {"ql_prepare_sound", "round_start"},
        {"ql_firstblood_sound", "first_blood"},
        {"ql_headshot_sound", "headshot"},
    };
    std::vector<std::pair<long, AnnouncementSound>> ranked;
    for (const CfgVariable& variable : RegisteredVariables(engine)) {
        const std::string lower = LowerAscii(variable.name);
        long rank = -1;
        std::string announcement;
        for (size_t i = 0; i < std::size(kNamed); ++i) {
            if (lower == kNamed[i].first) {
                rank = static_cast<long>(i);
                announcement = kNamed[i].second;
            }
        }
        // A streak step: ql_multikill_N, N a count of up to nine digits.
        if (rank < 0 && Matches("ql_multikill_#", lower.c_str()) && lower.size() <= 13 + 9) {
            announcement = lower.substr(3);  // "multikill_N"
            rank = static_cast<long>(std::size(kNamed)) + std::stol(lower.substr(13));
        }
        if (rank >= 0) ranked.push_back({rank, {variable.name, announcement}});
    }
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<AnnouncementSound> sounds;
    for (auto& entry : ranked) sounds.push_back(std::move(entry.second));
    return sounds;
}

const CfgVariable* FindVariable(const std::vector<CfgVariable>& variables,
                                const std::string& name) {
    const std::string lower = LowerAscii(name);
    for (const CfgVariable& variable : variables) {
        if (LowerAscii(variable.name) == lower) return &variable;
    }
    return nullptr;
}

}  // namespace host
