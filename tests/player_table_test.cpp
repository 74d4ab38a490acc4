// The name lookup by user id over the client slots.
#include "tests/plugin_fixture.h"

namespace {

class PlayerTableTest : public PluginTest {};

TEST_F(PlayerTableTest, FindsTheLowestSlotCarryingTheIdConnectedOrNot) {
    ASSERT_TRUE(Load());
    StartLevel(8);
    // Slots 2 and 5 share id 7, so the answer "second" shows that the lower slot wins.
    m_Engine->Connect(2, 7, "second");
    m_Engine->Connect(5, 7, "fifth");
    m_Engine->Connect(3, 9, "gone");
    m_Engine->Disconnect(3);

    const struct {
        int userid;
        const char* name;  // null: no such player
    } cases[] = {{7, "second"}, {9, "gone"}, {8, nullptr}, {0, nullptr}, {-1, nullptr}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.userid);
        const char* found = Plugin()->GetNameByID(row.userid);
        if (row.name) {
            ASSERT_NE(found, nullptr);
            EXPECT_STREQ(found, row.name);
        } else {
            EXPECT_EQ(found, nullptr);
        }
    }
}

TEST_F(PlayerTableTest, LooksOnlyAtSlotsUpToTheMaximumClientCount) {
    ASSERT_TRUE(Load());
    m_Engine->Connect(1, 4, "early");
    EXPECT_EQ(Plugin()->GetNameByID(4), nullptr);  // before the first activation
    m_Engine->Connect(3, 6, "beyond");
    // With two slots, slot 1 comes into range while slot 3 stays outside it.
    StartLevel(2);
    EXPECT_STREQ(Plugin()->GetNameByID(4), "early");
    EXPECT_EQ(Plugin()->GetNameByID(6), nullptr);
}

TEST_F(PlayerTableTest, WithoutAPlayerInfoManagerNoNameIsFound) {
    // Must precede Load(), which is when the withholding takes effect.
    m_Engine->Withhold("PlayerInfoManager001");
    ASSERT_TRUE(Load());
    StartLevel(4);
    m_Engine->Connect(1, 2, "someone");
    EXPECT_EQ(Plugin()->GetNameByID(2), nullptr);
}

TEST_F(PlayerTableTest, ActivationWithOddClientCountsIsHarmless) {
    ASSERT_TRUE(Load());
    for (int max_clients : {0, 1, 65, 66, 255, -1}) {
        SCOPED_TRACE(max_clients);
        StartLevel(max_clients);
        // Each round has its own id, 1065 for 65, so a player of an earlier round cannot satisfy
        // the check.
        if (max_clients >= 1) m_Engine->Connect(max_clients, 1000 + max_clients, "last");
        EXPECT_EQ(Plugin()->GetNameByID(1000 + max_clients) != nullptr, max_clients >= 1);
    }
}

}  // namespace
