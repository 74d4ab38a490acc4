// The kill-streak rule: how a death event is read and what it does to the streaks. The
// plug-in's counters and the stand-in server's page of the evening both count by it, so that
// a best streak on the page is always the count the announcer went by.
#pragma once

#include "util/counting.h"

// A death as the rule sees it. User id 0 is the world: nobody's streak is ever counted for it.
struct Death {
    int victim = 0;
    int killer = 0;
    bool headshot = false;
};

// A death is a kill when a player made it and that player is not the victim: a fall or a
// player's own grenade ends his streak and adds nothing to it.
inline bool IsKill(const Death& death) { return death.killer != 0 && death.killer != death.victim; }

// Reads a player_death record by position, whatever its keys are called: 1 the victim's
// user id, 2 the killer's, 4 the headshot flag; a value that is not there reads 0. False
// for a record without values, which counts for nothing. Record is the SDK's KeyValues.
template <typename Record>
bool ReadDeath(const Record& event, Death* death) {
    const Record* victim = event.GetFirstValue();
    if (!victim) return false;
    const Record* killer = victim->GetNextKey();
    const Record* weapon = killer ? killer->GetNextKey() : nullptr;
    const Record* headshot = weapon ? weapon->GetNextKey() : nullptr;
    death->victim = victim->GetInt();
    death->killer = killer ? killer->GetInt() : 0;
    death->headshot = headshot && headshot->GetInt() != 0;
    return true;
}

// Counts a death into the streaks that streak_of(userid) gives as int&: the victim's ends, a
// kill raises the killer's by one (stopping at the largest 32-bit value). Returns IsKill.
template <typename StreakOf>
bool CountDeath(const Death& death, StreakOf&& streak_of) {
    if (death.victim != 0) streak_of(death.victim) = 0;
    if (!IsKill(death)) return false;
    CountUp(streak_of(death.killer));
    return true;
}
