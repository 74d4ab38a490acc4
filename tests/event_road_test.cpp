// A whole event, as a server delivers it: a headshot that is the killer's third kill, and
// everything each client receives for it, in order.
#include <string>
#include <vector>

#include "engine/vstdlib/random.h"
#include "tests/announcer_fixture.h"

namespace {

using standin::ClientCommandReceived;
using standin::Happening;
using standin::HudReceived;

// The default headshot messages with Bob as killer and Cid as victim.
const char* const kHeadshotTitles[] = {
    "[QL] Bob killed Cid with a well placed shot to the head!",
    "[QL] Bob removed Cid's head",
    "[QL] Bob turned Cid's head into pudding",
    "[QL] Cid got pwned by Bob",
    "[QL] Cid's head has been turned into red jello",
    "[QL] Bob has superb aim, as Cid well knows.",
    "[QL] Cid's head stayed in Bob's crosshairs a bit too long...",
};

// The Expect helpers each take one entry of the log and check that it holds the wanted kind before
// they read its fields. A failed ASSERT leaves only the helper, so the calling test goes on to the
// next entry.
class EventRoadTest : public AnnouncerTest {
protected:
    void ExpectCommand(const Happening& happening, int slot, const std::string& text) {
        const auto* command = std::get_if<ClientCommandReceived>(&happening);
        ASSERT_NE(command, nullptr) << "expected a command for slot " << slot;
        EXPECT_EQ(command->slot, slot);
        EXPECT_EQ(command->text, text);
    }

    void ExpectHud(const Happening& happening, int slot, const std::string& title) {
        const auto* hud = std::get_if<HudReceived>(&happening);
        ASSERT_NE(hud, nullptr) << "expected a HUD message for slot " << slot;
        EXPECT_EQ(hud->slot, slot);
        EXPECT_EQ(hud->kind, 0);
        EXPECT_TRUE(hud->sent_by_plugin);
        EXPECT_EQ(hud->name, "menu");
        // The key count is asserted first because the checks below index keys 0 to 4.
        ASSERT_EQ(hud->keys.size(), 5u);
        EXPECT_EQ(hud->keys[0].text, title);
        EXPECT_EQ(hud->keys[1].text, "");
        EXPECT_EQ(hud->keys[2].color, Color(255, 0, 0, 100));
        EXPECT_EQ(hud->keys[3].integer, 2);
        EXPECT_EQ(hud->keys[4].integer, 1);
    }
};

TEST_F(EventRoadTest, AHeadshotThatIsTheThirdKillReachesEveryClientInOrder) {
    m_Engine->Connect(1, 11, "Ann");
    m_Engine->Connect(2, 12, "Bob");
    m_Engine->Connect(4, 13, "Cid");
    m_Engine->Connect(5, 14, "Dee");
    m_Engine->Disconnect(5);
    // Bob has userid 12, so these two kills make the event fired below his third.
    Kills(12, 11, 2);
    // The same seed is set twice: the first run learns the number, the second rewinds the
    // generator so that the plug-in draws it again. Another draw in between would make pick name
    // the wrong title.
    m_Engine->Seed(42);
    const int pick = RandomInt(1, 7);
    m_Engine->Seed(42);
    // Drops what the connections and the earlier kills caused, so that index 0 is the first result
    // of the event.
    m_Recorded.Clear();

    m_Engine->FireEvent("player_death", {{"userid", "13"},
                                         {"attacker", "12"},
                                         {"weapon", "deagle"},
                                         {"headshot", "1"},
                                         {"dominated", "0"}});

    const std::vector<Happening>& log = m_Recorded.Log();
    const int clients[] = {1, 2, 4};
    // Four rounds of three clients: sound, message, sound, message. Slot 5 has left, so it must
    // add nothing.
    ASSERT_EQ(log.size(), 12u);
    // For i = 2 this reads entries 2, 5, 8 and 11, which all belong to slot 4.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(clients[i]);
        ExpectCommand(log[i], clients[i], "play \"misc/headshot.wav\"");
        ExpectHud(log[3 + i], clients[i], kHeadshotTitles[pick - 1]);
        ExpectCommand(log[6 + i], clients[i], "play \"misc/multikill.wav\"");
        ExpectHud(log[9 + i], clients[i], "[QL] Bob : MULTI-KILL");
    }
}

}  // namespace
