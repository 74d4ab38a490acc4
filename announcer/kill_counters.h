// Kill-streak counters by user id.
//
// Ids 0..65 have an entry each, as the engine numbers the players of a fresh server. A
// long-running server hands out ever higher ids as players reconnect, and ids are any
// signed 32-bit numbers, so every other id borrows one of a fixed pool of spare entries:
// more than a server has players at once. When the pool is full, an entry whose count is
// 0 is taken first, then the one used longest ago. Nothing is ever allocated. What a death
// does to the counts is util/streak_rule.h's.
#pragma once

#include <cstdint>

class KillCounters {
public:
    static const int kDirectEntries = 66;
    static const int kSpareEntries = 256;

    // The counter of userid, claiming an entry for it when it has none.
    int& operator[](int userid);
    // The counter of userid; 0 when it has none.
    int Count(int userid) const;
    // Sets every counter to 0 and gives every spare entry up, as at construction.
    void ClearAll();

private:
    struct Spare {
        int userid = 0;
        int count = 0;
        bool used = false;
        uint64_t last_use = 0;
    };

    Spare* FindSpare(int userid);
    const Spare* FindSpare(int userid) const;
    Spare& ClaimSpare(int userid);

    int m_Direct[kDirectEntries] = {};
    Spare m_Spares[kSpareEntries];
    uint64_t m_UseClock = 0;
};
