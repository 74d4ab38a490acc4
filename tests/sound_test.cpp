// Sound broadcast, and the walk over the connected clients that it shares with HUD
// messages.
#include <string>
#include <vector>

#include "tests/plugin_fixture.h"

namespace {

using standin::ClientCommandReceived;

class SoundTest : public PluginTest {
protected:
    std::vector<int> SlotsReached() const {
        std::vector<int> slots;
        for (const ClientCommandReceived& command : m_Recorded.All<ClientCommandReceived>()) {
            slots.push_back(command.slot);
        }
        return slots;
    }
};

TEST_F(SoundTest, ReachesConnectedClientsOnlyInSlotOrder) {
    ASSERT_TRUE(Load());
    StartLevel(8);
    m_Engine->Connect(6, 16, "sixth");
    // Slots are filled out of order, so that an announcer following connection order would give 6,
    // 3, 1 and fail.
    m_Engine->Connect(3, 13, "third");
    m_Engine->Connect(1, 11, "first");
    m_Engine->Connect(4, 14, "left");
    m_Engine->Disconnect(4);
    m_Engine->Connect(5, 15, "gone");
    m_Engine->RemoveRecord(5);
    m_Engine->Connect(9, 19, "beyond the maximum");

    Plugin()->PlayOnAll("misc/prepare.wav");
    EXPECT_EQ(SlotsReached(), (std::vector<int>{1, 3, 6}));
    for (const ClientCommandReceived& command : m_Recorded.All<ClientCommandReceived>()) {
        EXPECT_EQ(command.text, "play \"misc/prepare.wav\"");
    }
}

TEST_F(SoundTest, ThePathReachesTheClientAsWritten) {
    ASSERT_TRUE(Load());
    StartLevel(2);
    m_Engine->Connect(1, 11, "first");
    const struct {
        const char* path;
        const char* command;
    } cases[] = {
        {"misc/prepare.wav", "play \"misc/prepare.wav\""},
        {"", "play \"\""},
        {"100%s %d%% %n", "play \"100%s %d%% %n\""},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.path);
        // Without this the second path would find two commands and fail the count below.
        m_Recorded.Clear();
        Plugin()->PlayOnAll(row.path);
        const auto commands = m_Recorded.All<ClientCommandReceived>();
        ASSERT_EQ(commands.size(), 1u);
        EXPECT_EQ(commands[0].text, row.command);
    }
}

TEST_F(SoundTest, NothingIsSentBeforeActivationOrWithoutPlayerInfo) {
    ASSERT_TRUE(Load());
    m_Engine->Connect(1, 11, "early");
    m_Engine->LevelInit("de_test");
    Plugin()->PlayOnAll("misc/prepare.wav");  // no ServerActivate yet
    EXPECT_TRUE(SlotsReached().empty());

    NewEngine();
    // Withheld before Load, since the plug-in asks for its interfaces there; loading must still
    // succeed.
    m_Engine->Withhold("PlayerInfoManager001");
    ASSERT_TRUE(Load());
    StartLevel(4);
    m_Engine->Connect(1, 11, "first");
    Plugin()->PlayOnAll("misc/prepare.wav");
    EXPECT_TRUE(SlotsReached().empty());
}

}  // namespace
