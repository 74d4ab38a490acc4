// The death branch: streak counters and the first-blood, headshot and streak announcements.
#include <set>
#include <string>
#include <vector>

#include "engine/vstdlib/random.h"
#include "tests/announcer_fixture.h"

namespace {

using Received = std::vector<std::string>;

// Players in slots 1 to 4 with user ids 11 to 14.
class KillsTest : public AnnouncerTest {
protected:
    void SetUp() override {
        AnnouncerTest::SetUp();
        m_Engine->Connect(1, 11, "Ann");
        m_Engine->Connect(2, 12, "Bob");
        m_Engine->Connect(3, 13, "Cid");
        m_Engine->Connect(4, 14, "Dee");
    }

    // Every headshot template shows the same text, whichever the draw picks.
    void SetAllHeadshotMessages(const std::string& text) {
        for (int n = 1; n <= 7; ++n) Set("ql_headshot_hudmsg_" + std::to_string(n), text);
    }
};

TEST_F(KillsTest, TheStreakLadderAnnouncesThreeAndFiveOnwards) {
    const struct {
        int count;
        const char* sound;  // null: nothing announced
        const char* title;
    } ladder[] = {
        {1, nullptr, nullptr},
        {2, nullptr, nullptr},
        {3, "misc/multikill.wav", "Bob : MULTI-KILL"},
        {4, nullptr, nullptr},
        {5, "misc/ultrakill.wav", "Bob : ULTRA-KILL"},
        {6, "misc/killingspree.wav", "Bob : KILLING-SPREE"},
        {7, "misc/rampage.wav", "Bob : RAMPAGE"},
        {8, "misc/unstoppable.wav", "Bob : UNSTOPPABLE"},
        {9, "misc/wickedsick.wav", "Bob : WICKED-SICK"},
        {10, "misc/holyshit.wav", "Bob : HOLY-SHIT"},
        {11, "misc/ludicrouskill.wav", "Bob : LUDICROUS-KILL"},
        {12, "misc/monsterkill.wav", "Bob : MONSTER-KILL"},
        {13, "misc/dominating.wav", "Bob : DOMINATING"},
        {14, "misc/godlike.wav", "Bob : GOD-LIKE"},
        {15, "misc/godlike.wav", "Bob : GOD-LIKE"},
        {16, "misc/godlike.wav", "Bob : GOD-LIKE"},
    };
    for (const auto& row : ladder) {
        SCOPED_TRACE(row.count);
        Death(11 + row.count % 2 * 2, 12);  // victims Ann and Cid in turn
        EXPECT_EQ(TakeReceived(), row.sound ? Announcement(row.sound, row.title) : Received{});
    }
}

// The first death after a round start plays the first-blood sound and nothing else, though
// it is a headshot and a third kill; its kill still counts.
TEST_F(KillsTest, FirstBloodEndsTheBranchButTheKillCounts) {
    Kills(12, 11, 2);
    RoundStart();
    m_Recorded.Clear();
    Death(11, 12, true);
    EXPECT_EQ(TakeReceived(), Received{Play("misc/firstblood.wav")});
    Death(13, 12);
    EXPECT_EQ(TakeReceived(), Received{});  // the fourth kill
    Death(11, 12);
    EXPECT_EQ(TakeReceived(), Announcement("misc/ultrakill.wav", "Bob : ULTRA-KILL"));
}

TEST_F(KillsTest, FirstBloodSwitchedOffLeavesItPendingAndTheBranchGoesOn) {
    RoundStart();
    Set("ql_firstblood", "0");
    SetAllHeadshotMessages("$kn got $vn");
    m_Recorded.Clear();
    Death(11, 12, true);
    EXPECT_EQ(TakeReceived(), Announcement("misc/headshot.wav", "Bob got Ann"));
    Set("ql_firstblood", "1");
    Death(11, 13, true);
    EXPECT_EQ(TakeReceived(), Received{Play("misc/firstblood.wav")});
    Death(11, 14, true);
    EXPECT_EQ(TakeReceived(), Announcement("misc/headshot.wav", "Dee got Ann"));
}

TEST_F(KillsTest, AHeadshotThatIsAStreakStepComesBeforeTheStreak) {
    SetAllHeadshotMessages("$kn shot $vn");
    Kills(12, 11, 2);
    Death(13, 12, true);
    Received expected = Announcement("misc/headshot.wav", "Bob shot Cid");
    for (const std::string& entry : Announcement("misc/multikill.wav", "Bob : MULTI-KILL")) {
        expected.push_back(entry);
    }
    EXPECT_EQ(TakeReceived(), expected);

    Set("ql_headshot", "0");
    Death(11, 12, true);
    EXPECT_EQ(TakeReceived(), Received{});  // the fourth kill, and headshots switched off
}

// The draw of RandomInt(1, 7) picks ql_headshot_hudmsg_<n>, and every one of the seven
// can be picked. The test draws from the same generator as the plug-in.
TEST_F(KillsTest, TheRandomDrawPicksTheHeadshotMessageOfItsNumber) {
    for (int n = 1; n <= 7; ++n) {
        Set("ql_headshot_hudmsg_" + std::to_string(n), "m" + std::to_string(n));
    }
    std::set<int> picked;
    for (int seed = 1; seed <= 200 && picked.size() < 7; ++seed) {
        SCOPED_TRACE(seed);
        m_Engine->Seed(seed);
        const int n = RandomInt(1, 7);
        m_Engine->Seed(seed);
        Death(11, 11, true);  // a suicide never reaches a streak
        EXPECT_EQ(TakeReceived(), Announcement("misc/headshot.wav", "m" + std::to_string(n)));
        picked.insert(n);
    }
    EXPECT_EQ(picked.size(), 7u);
}

// Positions 1, 2 and 4 are read, whatever the keys are called; a missing or unreadable
// value reads as 0. Bob (12) has two kills before each event, so an event that counts his
// kill announces the third.
TEST_F(KillsTest, EventValuesAreReadByPosition) {
    const Received streak = Announcement("misc/multikill.wav", "Bob : MULTI-KILL");
    const Received headshot_by_nobody = Announcement("misc/headshot.wav", "(unknown) shot Ann");
    Received headshot_and_streak = Announcement("misc/headshot.wav", "Bob shot Ann");
    headshot_and_streak.insert(headshot_and_streak.end(), streak.begin(), streak.end());

    const struct {
        const char* what;
        std::vector<std::string> values;  // "{}" is a key holding sub-keys
        Received expected;
    } cases[] = {
        {"no values", {}, {}},
        {"victim only", {"11"}, {}},
        {"victim and killer", {"11", "12"}, streak},
        {"no fourth value", {"11", "12", "ak47"}, streak},
        {"headshot", {"11", "12", "ak47", "1"}, headshot_and_streak},
        {"headshot flag 0", {"11", "12", "ak47", "0"}, streak},
        {"headshot flag not a number", {"11", "12", "ak47", "yes"}, streak},
        {"headshot flag 2", {"11", "12", "ak47", "2"}, headshot_and_streak},
        {"a fifth value is not read", {"11", "12", "ak47", "0", "1"}, streak},
        {"sub-keys before the first value", {"{}", "11", "12", "ak47", "1"}, headshot_and_streak},
        {"sub-keys only", {"{}", "{}"}, {}},
        {"sub-keys as killer", {"11", "{}", "ak47", "1"}, headshot_by_nobody},
        {"sub-keys as headshot flag", {"11", "12", "ak47", "{}"}, streak},
        {"killer not a number", {"11", "Bob", "ak47", "1"}, headshot_by_nobody},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        Death(12, 13);  // Bob's count starts again from 0
        Kills(12, 11, 2);
        SetAllHeadshotMessages("$kn shot $vn");
        m_Recorded.Clear();

        KeyValues* event = new KeyValues("player_death");
        int index = 0;
        for (const std::string& value : row.values) {
            KeyValues* key = new KeyValues(("key" + std::to_string(index++)).c_str());
            if (value == "{}") {
                key->SetString("inner", "12");
            } else {
                key->SetString(nullptr, value.c_str());
            }
            event->AddSubKey(key);
        }
        m_Engine->FireEvent(event);
        event->deleteThis();
        EXPECT_EQ(TakeReceived(), row.expected);
    }
}

// A death whose killer is the victim (a fall, his own grenade) ends his streak and adds
// nothing: the third kill after it is the MULTI-KILL. It is announced as any death is.
TEST_F(KillsTest, ASuicideEndsTheStreakAndIsNoKill) {
    SetAllHeadshotMessages("$kn shot $vn");
    const struct {
        const char* what;
        bool first_of_round;
        bool headshot;
        Received announced;
    } cases[] = {
        {"in the middle of a streak", false, false, {}},
        {"by headshot", false, true, Announcement("misc/headshot.wav", "Bob shot Bob")},
        {"as the round's first death", true, true, {Play("misc/firstblood.wav")}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        Death(12, 13);  // Bob's count starts again from 0
        Kills(12, 11, 2);
        if (row.first_of_round) RoundStart();
        m_Recorded.Clear();
        Death(12, 12, row.headshot);
        EXPECT_EQ(TakeReceived(), row.announced);
        Kills(12, 11, 2);
        EXPECT_EQ(TakeReceived(), Received{});
        Death(11, 12);
        EXPECT_EQ(TakeReceived(), Announcement("misc/multikill.wav", "Bob : MULTI-KILL"));
    }
}

// A killer id of 0 raises no counter; a victim id of 0 clears none.
TEST_F(KillsTest, TheWorldCountsForNobody) {
    Death(12, 0);
    Kills(0, 11, 3);
    Death(0, 13);
    Death(0, 13);
    EXPECT_EQ(TakeReceived(), Received{});
    Death(0, 13);
    EXPECT_EQ(TakeReceived(), Announcement("misc/multikill.wav", "Cid : MULTI-KILL"));
}

// A player that no slot carries shows as "(unknown)", and only where a template asks for
// the name.
TEST_F(KillsTest, AMissingNameShowsAStandInOnlyWhereATermAsksForIt) {
    Kills(77, 11, 2);
    Death(11, 77);
    EXPECT_EQ(TakeReceived(), Announcement("misc/multikill.wav", "(unknown) : MULTI-KILL"));

    Set("ql_multikill_5_hudmsg", "ULTRA-KILL!");
    SetAllHeadshotMessages("$vn fell to $kn");
    Death(78, 77, true);
    EXPECT_EQ(TakeReceived(), Announcement("misc/headshot.wav", "(unknown) fell to (unknown)"));
    Death(11, 77);
    EXPECT_EQ(TakeReceived(), Announcement("misc/ultrakill.wav", "ULTRA-KILL!"));
}

TEST_F(KillsTest, NamesHoldingTermsAreShownSafely) {
    m_Engine->Rename(2, "Bob$vn");
    m_Engine->Rename(1, "$kn$mk");
    SetAllHeadshotMessages("$kn removed $vn's head");
    Death(11, 12, true);
    EXPECT_EQ(TakeReceived(), Announcement("misc/headshot.wav", "Bob$kn$mk removed $kn$mk's head"));

    m_Engine->Rename(2, "$mk");
    Kills(12, 13, 2);
    EXPECT_EQ(TakeReceived(), Announcement("misc/multikill.wav", "$mk : MULTI-KILL"));
}

TEST_F(KillsTest, SwitchingStreaksOffStillCountsAndChangesTakeEffectAtTheNextEvent) {
    Set("ql_multikill", "0");
    Kills(12, 11, 3);
    EXPECT_EQ(TakeReceived(), Received{});
    Set("ql_multikill", "1");
    Death(11, 12);
    EXPECT_EQ(TakeReceived(), Received{});  // the fourth kill
    Set("ql_multikill_5", "custom/five.wav");
    Set("ql_multikill_5_hudmsg", "five by $mk");
    Set("ql_hudmsg_red", "10");
    Death(11, 12);
    EXPECT_EQ(TakeReceived(), Announcement("custom/five.wav", "five by Bob"));
    Set("ql_hudmsg_red", "20");
    Death(11, 12);
    const auto huds = m_Recorded.All<standin::HudReceived>();
    ASSERT_EQ(huds.size(), 4u);  // one per connected client
    for (const standin::HudReceived& hud : huds) EXPECT_EQ(hud.Key("color")->color.r(), 20);
}

// A level start ends every streak, whatever the user id: within the client count, above it
// and beyond the directly indexed ids alike. A pending first blood stays pending.
TEST_F(KillsTest, ALevelStartEndsEveryStreakWhateverTheUserId) {
    m_Engine->Connect(5, 8, "Eve");
    m_Engine->Connect(6, 9, "Fay");
    m_Engine->Connect(7, 500, "Gus");
    for (int killer : {8, 9, 500}) Kills(killer, 11, 2);
    RoundStart();
    StartLevel(8);
    m_Recorded.Clear();
    Death(11, 12);
    EXPECT_EQ(TakeReceived(), Received{Play("misc/firstblood.wav")});
    for (int killer : {8, 9, 500}) {
        SCOPED_TRACE(killer);
        Death(11, killer);
        EXPECT_EQ(TakeReceived(), Received{});
    }
    Kills(9, 11, 2);
    EXPECT_EQ(TakeReceived(), Announcement("misc/multikill.wav", "Fay : MULTI-KILL"));
}

}  // namespace
