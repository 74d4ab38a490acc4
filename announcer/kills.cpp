// The death branch: streak counters (util/streak_rule.h), then first blood, headshot and kill
// streak.
#include "announcer/kills.h"

#include <string>

#include "announcer/player_table.h"
#include "engine/vstdlib/random.h"
#include "plugin/convars.h"
#include "util/streak_rule.h"

namespace {

// What a message shows in place of a player whose user id no client slot carries.
const char kUnknownName[] = "(unknown)";

// The streak ladder by the killer's count after the kill; the last step also serves every
// higher count. Counts without a step (0 to 2, and 4) announce nothing.
struct StreakStep {
    int count;
    const ConVar* sound;
    const ConVar* message;
};

const StreakStep kStreakLadder[] = {
    {3, &ql_multikill_3, &ql_multikill_3_hudmsg},
    {5, &ql_multikill_5, &ql_multikill_5_hudmsg},
    {6, &ql_multikill_6, &ql_multikill_6_hudmsg},
    {7, &ql_multikill_7, &ql_multikill_7_hudmsg},
    {8, &ql_multikill_8, &ql_multikill_8_hudmsg},
    {9, &ql_multikill_9, &ql_multikill_9_hudmsg},
    {10, &ql_multikill_10, &ql_multikill_10_hudmsg},
    {11, &ql_multikill_11, &ql_multikill_11_hudmsg},
    {12, &ql_multikill_12, &ql_multikill_12_hudmsg},
    {13, &ql_multikill_13, &ql_multikill_13_hudmsg},
    {14, &ql_multikill_14, &ql_multikill_14_hudmsg},
};

// The headshot messages; RandomInt(1, 7) picks entry n - 1.
const ConVar* const kHeadshotMessages[] = {&ql_hs_hudmsg_1, &ql_hs_hudmsg_2, &ql_hs_hudmsg_3,
                                           &ql_hs_hudmsg_4, &ql_hs_hudmsg_5, &ql_hs_hudmsg_6,
                                           &ql_hs_hudmsg_7};

const StreakStep* StepFor(int count) {
    for (const StreakStep& step : kStreakLadder) {
        if (step.count == count) return &step;
    }
    const StreakStep& top = kStreakLadder[sizeof(kStreakLadder) / sizeof(kStreakLadder[0]) - 1];
    return count > top.count ? &top : nullptr;
}

const char* NameOrStandIn(const char* name) { return name ? name : kUnknownName; }

void AnnounceHeadshot(CQuellorPlugin& plugin, const char* killer_name, const char* victim_name) {
    plugin.PlayOnAll(ql_hs_sound.GetString());
    const int pick = RandomInt(1, 7);
    const int count = static_cast<int>(sizeof(kHeadshotMessages) / sizeof(kHeadshotMessages[0]));
    const ConVar& chosen = *kHeadshotMessages[pick >= 1 && pick <= count ? pick - 1 : 0];
    std::string message = chosen.GetString();
    // Killer first: a "$vn" in the killer's name becomes the victim's name.
    plugin.ReplaceTerm(message, "$kn", killer_name);
    plugin.ReplaceTerm(message, "$vn", victim_name);
    plugin.HudMessage(message.c_str());
}

void AnnounceStreak(CQuellorPlugin& plugin, const StreakStep& step, const char* killer_name) {
    plugin.PlayOnAll(step.sound->GetString());
    std::string message = step.message->GetString();
    plugin.ReplaceTerm(message, "$mk", killer_name);
    plugin.HudMessage(message.c_str());
}

}  // namespace

void AnnounceDeath(CQuellorPlugin& plugin, const KeyValues& event) {
    Death death;
    if (!ReadDeath(event, &death)) return;
    // A suicide ends the player's streak and raises nothing.
    CountDeath(death, [](int userid) -> int& { return i_Kills[userid]; });

    // Both lookups are made for every death, whatever is announced afterwards.
    const char* victim_name = NameOrStandIn(plugin.GetNameByID(death.victim));
    const char* killer_name = NameOrStandIn(plugin.GetNameByID(death.killer));

    if (i_FirstBlood != 0 && ql_firstblood.GetInt() != 0) {
        plugin.PlayOnAll(ql_firstblood_sound.GetString());
        i_FirstBlood = 0;
        return;
    }
    if (death.headshot && ql_hs.GetInt() != 0) AnnounceHeadshot(plugin, killer_name, victim_name);
    if (ql_multikill.GetInt() != 0) {
        if (const StreakStep* step = StepFor(i_Kills.Count(death.killer))) {
            AnnounceStreak(plugin, *step, killer_name);
        }
    }
}
