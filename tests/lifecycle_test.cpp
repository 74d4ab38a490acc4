// The lifecycle callbacks: subscription, results and the command client.
#include <cstring>

#include "tests/plugin_fixture.h"

namespace {

using standin::ListenerCall;

class LifecycleTest : public PluginTest {
protected:
    // Reduces the recorded listener calls to their subscribe flags in the order made, true for
    // subscribing and false for removal, so a test can compare the whole sequence at once.
    std::vector<bool> ListenerCalls() const {
        std::vector<bool> calls;
        for (const ListenerCall& call : m_Recorded.All<ListenerCall>())
            calls.push_back(call.subscribe);
        return calls;
    }
};

TEST_F(LifecycleTest, LevelInitSubscribesAndShutdownThenUnloadUnsubscribeTwice) {
    ASSERT_TRUE(Load());
    // Loading alone subscribes to nothing; the listener appears with the first level.
    EXPECT_EQ(m_Engine->ListenerCount(), 0u);
    m_Engine->LevelInit("de_test");
    EXPECT_EQ(m_Engine->ListenerCount(), 1u);
    m_Engine->LevelShutdown();
    EXPECT_EQ(m_Engine->ListenerCount(), 0u);
    m_Engine->UnloadPlugin();
    // The last false comes from the unload, which removes the listener again although the shutdown
    // had already brought the count to 0.
    EXPECT_EQ(ListenerCalls(), (std::vector<bool>{true, false, false}));
}

TEST_F(LifecycleTest, EachLevelSubscribesAnewAndPauseChangesNothing) {
    ASSERT_TRUE(Load());
    StartLevel();
    StartLevel();
    Plugin()->Pause();
    Plugin()->UnPause();
    EXPECT_EQ(m_Engine->ListenerCount(), 1u);
    // One removal stands between the two subscriptions, so the count ends at 1, not 2; pausing and
    // resuming add no entry.
    EXPECT_EQ(ListenerCalls(), (std::vector<bool>{true, false, true}));
}

TEST_F(LifecycleTest, CommandIndexIsZeroUntilSet) {
    ASSERT_TRUE(Load());
    EXPECT_EQ(Plugin()->GetCommandIndex(), 0);
    Plugin()->SetCommandClient(5);
    EXPECT_EQ(Plugin()->GetCommandIndex(), 5);
}

TEST_F(LifecycleTest, ClientCallbacksLetTheEngineCarryOnAndWriteNothing) {
    ASSERT_TRUE(Load());
    StartLevel(4);
    // Entry 0 of the edict list is the world, so the first client is entry 1.
    edict_t* client = m_Engine->EdictList() + 1;
    // Both outputs start with known values, so a write by ClientConnect to either would show.
    bool allow = false;
    char reject[16] = "untouched";
    EXPECT_EQ(
        Plugin()->ClientConnect(&allow, client, "name", "127.0.0.1:27005", reject, sizeof(reject)),
        PLUGIN_CONTINUE);
    EXPECT_FALSE(allow);
    EXPECT_STREQ(reject, "untouched");
    EXPECT_EQ(Plugin()->ClientCommand(client), PLUGIN_CONTINUE);
    EXPECT_EQ(Plugin()->NetworkIDValidated("name", "NET-0001"), PLUGIN_CONTINUE);
    Plugin()->ClientActive(client);
    Plugin()->ClientPutInServer(client, "name");
    Plugin()->ClientSettingsChanged(client);
    Plugin()->ClientDisconnect(client);
    Plugin()->GameFrame(false);
    EXPECT_TRUE(m_Recorded.All<standin::ClientCommandReceived>().empty());
    EXPECT_STREQ(Plugin()->GetPluginDescription(), "Quellor V0.2 Alpha 1, by Vexmire");
}

}  // namespace
