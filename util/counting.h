// Counting up without overflow, for counters that run for as long as a program or library lives.
#pragma once

#include <climits>

// One more, except that a counter at the largest 32-bit value stays there: after 2^31 kills
// or rounds a counter keeps its top value instead of turning negative.
inline void CountUp(int& counter) {
    if (counter < INT_MAX) ++counter;
}
