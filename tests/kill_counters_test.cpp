// Streak counters for every user id, within fixed storage.
#include "announcer/kill_counters.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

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

TEST(KillCountersTest, ClearRangeClearsExactlyThoseIds) {
    auto counters = std::make_unique<KillCounters>();
    const int ids[] = {1, 8, 9, 65, 66, 100, 255, 256, -3};
    for (int id : ids) (*counters)[id] = 4;
    counters->ClearRange(1, 8);
    EXPECT_EQ(counters->Count(1), 0);
    EXPECT_EQ(counters->Count(8), 0);
    EXPECT_EQ(counters->Count(9), 4);
    counters->ClearRange(1, 255);
    for (int id : {9, 65, 66, 100, 255}) EXPECT_EQ(counters->Count(id), 0) << id;
    EXPECT_EQ(counters->Count(256), 4);
    EXPECT_EQ(counters->Count(-3), 4);
    counters->ClearRange(1, -1);  // an empty range
    EXPECT_EQ(counters->Count(256), 4);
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
