// Streak counters for every user id, within fixed storage.
#include "announcer/kill_counters.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "util/counting.h"

namespace {

TEST(KillCountersTest, EveryIdCountsOnItsOwn) {
    auto counters = std::make_unique<KillCounters>();
    const int ids[] = {1, 65, 66, 65535, INT_MAX, -1, INT_MIN};
    for (int round = 1; round <= 3; ++round) {
        for (int id : ids) ++(*counters)[id];
    }
    for (int id : ids) EXPECT_EQ(counters->Count(id), 3) << id;
    EXPECT_EQ(counters->Count(0), 0);
    EXPECT_EQ(counters->Count(12345), 0);
}

TEST(KillCountersTest, ClearAllEndsEveryStreakSpareEntriesIncluded) {
    auto counters = std::make_unique<KillCounters>();
    const int ids[] = {1, 8, 9, 65, 66, 100, 255, 256, -3, INT_MAX, INT_MIN};
    for (int id : ids) (*counters)[id] = 4;
    counters->ClearAll();
    for (int id : ids) EXPECT_EQ(counters->Count(id), 0) << id;
    // A full pool of newcomers after the reset: every one keeps its own count.
    for (int i = 0; i < KillCounters::kSpareEntries; ++i) CountUp((*counters)[1000 + i]);
    for (int i = 0; i < KillCounters::kSpareEntries; ++i) {
        ASSERT_EQ(counters->Count(1000 + i), 1) << i;
    }
}

// A count, and the round number, stop at the largest 32-bit value instead of overflowing.
TEST(KillCountersTest, CountsStopAtTheTop) {
    auto counters = std::make_unique<KillCounters>();
    for (int id : {7, 1000, -5}) {
        (*counters)[id] = INT_MAX - 1;
        CountUp((*counters)[id]);
        EXPECT_EQ(counters->Count(id), INT_MAX) << id;
        CountUp((*counters)[id]);
        EXPECT_EQ(counters->Count(id), INT_MAX) << id;
    }
    int round = INT_MAX - 1;
    CountUp(round);
    CountUp(round);
    EXPECT_EQ(round, INT_MAX);
}

TEST(KillCountersTest, AFullPoolGivesUpIdleEntriesBeforeLiveStreaks) {
    auto counters = std::make_unique<KillCounters>();
    // Fill the pool with live streaks, then one idle entry.
    for (int i = 0; i < KillCounters::kSpareEntries - 1; ++i) (*counters)[1000 + i] = 2;
    (*counters)[5000] = 0;
    // A newcomer takes the idle entry: every live streak survives.
    ++(*counters)[6000];
    for (int i = 0; i < KillCounters::kSpareEntries - 1; ++i) {
        ASSERT_EQ(counters->Count(1000 + i), 2) << i;
    }
    EXPECT_EQ(counters->Count(6000), 1);
    // With no idle entry left, the streak used longest ago makes room.
    ++(*counters)[7000];
    EXPECT_EQ(counters->Count(1000), 0);
    EXPECT_EQ(counters->Count(1001), 2);
    EXPECT_EQ(counters->Count(7000), 1);
}

}  // namespace
