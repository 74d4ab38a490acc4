// Direct entries for ids 0..65, a bounded pool for every other id.
#include "announcer/kill_counters.h"

namespace {

// Negative ids fail the first test and go to the pool, as does 66, so m_Direct is indexed only
// with 0..65.
bool IsDirect(int userid) { return userid >= 0 && userid < KillCounters::kDirectEntries; }

}  // namespace

KillCounters::Spare* KillCounters::FindSpare(int userid) {
    for (Spare& spare : m_Spares) {
        if (spare.used && spare.userid == userid) return &spare;
    }
    return nullptr;
}

const KillCounters::Spare* KillCounters::FindSpare(int userid) const {
    return const_cast<KillCounters*>(this)->FindSpare(userid);
}

// Call only after FindSpare has found nothing, or one id could hold two entries.
KillCounters::Spare& KillCounters::ClaimSpare(int userid) {
    // Prefer a free entry, then one whose count is 0, then the one used longest ago.
    auto better = [](const Spare& a, const Spare& b) {
        if (a.used != b.used) return !a.used;
        if ((a.count == 0) != (b.count == 0)) return a.count == 0;
        return a.last_use < b.last_use;
    };
    Spare* choice = &m_Spares[0];
    for (Spare& spare : m_Spares) {
        if (better(spare, *choice)) choice = &spare;
    }
    *choice = Spare();
    choice->userid = userid;
    choice->used = true;
    return *choice;
}

// The reference is tied to the entry, not the id: a later claim may hand the same spare to another
// id, so use it at once.
int& KillCounters::operator[](int userid) {
    if (IsDirect(userid)) return m_Direct[userid];
    Spare* spare = FindSpare(userid);
    if (!spare) spare = &ClaimSpare(userid);
    spare->last_use = ++m_UseClock;
    return spare->count;
}

// Neither claims an entry nor renews last_use, so a lookup cannot push out another id's streak.
int KillCounters::Count(int userid) const {
    if (IsDirect(userid)) return m_Direct[userid];
    const Spare* spare = FindSpare(userid);
    return spare ? spare->count : 0;
}

void KillCounters::ClearAll() { *this = KillCounters(); }
