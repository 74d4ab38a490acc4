// Event dispatch and the round-start announcement.
#include <string>
#include <vector>

#include "tests/announcer_fixture.h"

namespace {

using Received = std::vector<std::string>;

class RoundStartTest : public AnnouncerTest {
protected:
    void SetUp() override {
        AnnouncerTest::SetUp();
        m_Engine->Connect(1, 11, "first");
        m_Engine->Connect(2, 12, "second");
    }

    static Received Round(int number) {
        return Announcement("misc/prepare.wav",
                            "PREPARE TO FIGHT !!! Round " + std::to_string(number));
    }
};

TEST_F(RoundStartTest, EachRoundStartShowsTheNextNumberAcrossLevels) {
    RoundStart();
    EXPECT_EQ(TakeReceived(), Round(1));
    RoundStart();
    EXPECT_EQ(TakeReceived(), Round(2));
    StartLevel(8);
    RoundStart();
    EXPECT_EQ(TakeReceived(), Round(3));
}

TEST_F(RoundStartTest, TheSoundReachesEveryClientBeforeAnyMessage) {
    RoundStart();
    const auto& log = m_Recorded.Log();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_TRUE(std::holds_alternative<standin::ClientCommandReceived>(log[0]));
    EXPECT_TRUE(std::holds_alternative<standin::ClientCommandReceived>(log[1]));
    EXPECT_TRUE(std::holds_alternative<standin::HudReceived>(log[2]));
    EXPECT_TRUE(std::holds_alternative<standin::HudReceived>(log[3]));
    EXPECT_EQ(ReceivedBy(2), Round(1));
}

// Names match as whole texts, ignoring the case of ASCII letters and nothing else.
TEST_F(RoundStartTest, EventNamesMatchWholeIgnoringAsciiCase) {
    const struct {
        const char* name;
        bool round_start;
    } cases[] = {
        {"Round_Start", true},   {"round_start", true},         {"ROUND_START", true},
        {"rOUND_sTART", true},   {"Round_Start2", false},       {"Round_Star", false},
        {"Round_Start ", false}, {" Round_Start", false},       {"", false},
        {"Round-Start", false},  {"R\xC3\x96und_Start", false}, {"player_death", false},
    };
    int round = 1;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        m_Engine->FireEvent(row.name, {});
        EXPECT_EQ(TakeReceived(), row.round_start ? Round(round++) : Received{});
    }
}

TEST_F(RoundStartTest, TheRoundNumberFillsEveryTermAndCountsOnlyAnnouncedRounds) {
    Set("ql_prepare_hudmsg", "$rn/$rn $RN $kn");
    RoundStart();
    EXPECT_EQ(TakeReceived(), Announcement("misc/prepare.wav", "1/1 $RN $kn"));

    Set("ql_prepare", "0");
    RoundStart();
    EXPECT_EQ(TakeReceived(), Received{});

    Set("ql_prepare", "1");
    Set("ql_prepare_hudmsg", "Fight");
    Set("ql_prepare_sound", "");
    RoundStart();
    EXPECT_EQ(TakeReceived(), Announcement("", "Fight"));
    Set("ql_prepare_hudmsg", "Round $rn");
    RoundStart();
    EXPECT_EQ(TakeReceived(), Announcement("", "Round 3"));
}

// First blood is armed by a round start with ql_firstblood on, whether or not the round
// start is announced, and stays armed through a round start with it off.
TEST_F(RoundStartTest, FirstBloodIsArmedByRoundStarts) {
    const Received first_blood = {Play("misc/firstblood.wav")};

    Set("ql_prepare", "0");
    RoundStart();
    EXPECT_EQ(TakeReceived(), Received{});
    Death(11, 12);
    EXPECT_EQ(TakeReceived(), first_blood);
    Death(12, 11);
    EXPECT_EQ(TakeReceived(), Received{});

    RoundStart();
    Set("ql_firstblood", "0");
    RoundStart();
    Set("ql_firstblood", "1");
    Death(11, 12);
    EXPECT_EQ(TakeReceived(), first_blood);
}

TEST_F(RoundStartTest, ARoundStartNeverReachesTheDeathBranch) {
    // Values that would be a headshot and a third kill for a death.
    Kills(12, 11, 2);
    m_Engine->FireEvent("Round_Start",
                        {{"userid", "11"}, {"attacker", "12"}, {"weapon", "x"}, {"headshot", "1"}});
    EXPECT_EQ(TakeReceived(), Round(1));
    Death(11, 12);  // first blood, and the third kill: the counter was not raised above
    EXPECT_EQ(TakeReceived(), Received{Play("misc/firstblood.wav")});
    Death(11, 12);
    EXPECT_EQ(TakeReceived(), Received{});  // the fourth kill
}

TEST_F(RoundStartTest, BetweenLevelInitAndServerActivateTheEndedListIsNeverUsed) {
    RoundStart();
    TakeReceived();
    m_Engine->LevelShutdown();
    m_Engine->LevelInit("de_next");  // subscribed again, but the level has no edict list yet
    m_Recorded.Clear();
    RoundStart();
    Death(11, 12, true);
    // No lookup, nothing sent: an entry of the ended list would be an engine fault.
    EXPECT_TRUE(m_Recorded.Log().empty());
    m_Engine->ServerActivate(4);
    RoundStart();
    EXPECT_EQ(TakeReceived(), Round(3));  // the round between still counted
}

TEST_F(RoundStartTest, EventsOutsideALevelOrWithoutRecordsSendNothing) {
    Plugin()->FireGameEvent(nullptr);
    EXPECT_EQ(TakeReceived(), Received{});

    m_Engine->LevelShutdown();
    m_Recorded.Clear();
    RoundStart();
    Death(11, 12, true);
    EXPECT_TRUE(m_Recorded.Log().empty());

    // Before the first activation, and without a player-info manager.
    for (bool player_info : {true, false}) {
        SCOPED_TRACE(player_info);
        NewEngine();
        if (!player_info) m_Engine->Withhold("PlayerInfoManager001");
        ASSERT_TRUE(Load());
        m_Engine->LevelInit("de_test");
        if (!player_info) m_Engine->ServerActivate(4);
        m_Engine->Connect(1, 11, "first");
        m_Engine->Connect(2, 12, "second");
        m_Recorded.Clear();
        RoundStart();
        Death(11, 12, true);
        Kills(12, 11, 3);
        EXPECT_TRUE(m_Recorded.Log().empty());
    }
}

}  // namespace
