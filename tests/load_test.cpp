// Load: which interfaces it asks for, in which order, what it prints and what it returns.
#include <vector>

#include "tests/plugin_fixture.h"

namespace {

using standin::ConsoleText;
using standin::Factory;
using standin::FactoryRequest;
using standin::RegisterCall;

const char kBanner[] = "Quellor V0.2b Alpha 1 By Vexmire\n";
const char kWarning[] = "Unable to load playerinfomanager, ignoring\n";

// Every request a complete load makes, in order.
const std::vector<std::pair<Factory, std::string>> kAllRequests = {
    {Factory::kGame, "PlayerInfoManager001"},      {Factory::kEngine, "VEngineServer021"},
    {Factory::kEngine, "GAMEEVENTSMANAGER001"},    {Factory::kEngine, "VFileSystem012"},
    {Factory::kEngine, "ISERVERPLUGINHELPERS001"}, {Factory::kEngine, "EngineTraceServer003"},
    {Factory::kEngine, "VEngineRandom001"},        {Factory::kEngine, "VEngineCvar002"},
};

class LoadTest : public PluginTest {
protected:
    std::vector<std::string> Printed(ConsoleLevel level) const {
        std::vector<std::string> texts;
        for (const ConsoleText& text : m_Recorded.All<ConsoleText>()) {
            if (text.level == level) texts.push_back(text.text);
        }
        return texts;
    }
};

TEST_F(LoadTest, WithEveryInterfaceSucceedsAndPrintsTheBannerOnce) {
    ASSERT_TRUE(Load());
    const auto requests = m_Recorded.All<FactoryRequest>();
    ASSERT_EQ(requests.size(), kAllRequests.size());
    for (size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].factory, kAllRequests[i].first) << i;
        EXPECT_EQ(requests[i].version, kAllRequests[i].second) << i;
        EXPECT_TRUE(requests[i].given) << i;
    }
    EXPECT_EQ(Printed(CONSOLE_MSG), std::vector<std::string>{kBanner});
    EXPECT_TRUE(Printed(CONSOLE_WARNING).empty());
    EXPECT_EQ(m_Recorded.All<RegisterCall>().size(), 42u);
}

// One row per interface withheld: whether Load succeeds, and whether the variables are
// registered. The requests stop right after a missing required interface.
struct WithheldCase {
    const char* version;
    bool loads;
    bool registers;
    bool warns;
};

const WithheldCase kWithheld[] = {
    {"PlayerInfoManager001", true, true, true},       {"VEngineServer021", false, false, false},
    {"GAMEEVENTSMANAGER001", false, false, false},    {"VFileSystem012", false, false, false},
    {"ISERVERPLUGINHELPERS001", false, false, false}, {"EngineTraceServer003", false, false, false},
    {"VEngineRandom001", false, false, false},        {"VEngineCvar002", true, false, false},
};

TEST_F(LoadTest, EachWithheldInterfaceHasItsDefinedOutcome) {
    for (const WithheldCase& row : kWithheld) {
        SCOPED_TRACE(row.version);
        NewEngine();
        m_Engine->Withhold(row.version);
        EXPECT_EQ(m_Engine->LoadPlugin(standin::BuiltPluginPath()), row.loads);

        // Asked in order up to and including the missing one; nothing after it when it fails.
        const auto requests = m_Recorded.All<FactoryRequest>();
        size_t expected = kAllRequests.size();
        if (!row.loads) {
            for (size_t i = 0; i < kAllRequests.size(); ++i) {
                if (kAllRequests[i].second == row.version) expected = i + 1;
            }
        }
        ASSERT_EQ(requests.size(), expected);
        for (size_t i = 0; i < requests.size(); ++i) {
            EXPECT_EQ(requests[i].version, kAllRequests[i].second);
            EXPECT_EQ(requests[i].given, kAllRequests[i].second != row.version);
        }

        EXPECT_EQ(m_Recorded.All<RegisterCall>().empty(), !row.registers);
        EXPECT_EQ(Printed(CONSOLE_MSG),
                  row.loads ? std::vector<std::string>{kBanner} : std::vector<std::string>{});
        EXPECT_EQ(Printed(CONSOLE_WARNING),
                  row.warns ? std::vector<std::string>{kWarning} : std::vector<std::string>{});
        if (row.warns) {
            // The warning comes before the banner.
            const auto printed = m_Recorded.All<ConsoleText>();
            ASSERT_EQ(printed.size(), 2u);
            EXPECT_EQ(printed[0].level, CONSOLE_WARNING);
        }
    }
}

// The server unloads a plug-in whose Load failed: Unload, and any other callback, must not
// reach an interface that was never obtained. Those obtained before the missing one stay
// bound and are used: with the event manager bound a level subscribes, and clients hear
// sounds with the engine bound and see messages with the helpers bound too.
TEST_F(LoadTest, CallbacksAfterAFailedLoadTouchNothingMissing) {
    const struct {
        const char* withheld;
        bool sounds;
        bool messages;
    } cases[] = {
        {"PlayerInfoManager001", false, false},  // loads, but finds no connected client
        {"VEngineServer021", false, false},     {"GAMEEVENTSMANAGER001", false, false},
        {"VFileSystem012", true, false},        {"ISERVERPLUGINHELPERS001", true, false},
        {"EngineTraceServer003", true, true},   {"VEngineRandom001", true, true},
        {"VEngineCvar002", true, true},  // loads, with the defaults
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.withheld);
        NewEngine();
        m_Engine->Withhold(row.withheld);
        standin::SharedLibrary library;
        ASSERT_TRUE(library.Open(standin::BuiltPluginPath()));
        auto create = reinterpret_cast<CreateInterfaceFn>(library.Symbol("CreateInterface"));
        auto* plugin =
            static_cast<IServerPluginCallbacks*>(create("ISERVERPLUGINCALLBACKS001", nullptr));
        plugin->Load(&standin::StandInEngine::EngineFactory,
                     &standin::StandInEngine::GameServerFactory);
        m_Engine->ServerActivate(3);  // the engine's edict list, not yet handed over
        plugin->LevelInit("de_test");
        plugin->ServerActivate(m_Engine->EdictList(), 4, 3);
        m_Engine->Connect(1, 2, "victim");
        m_Engine->Connect(2, 3, "killer");
        edict_t* client = m_Engine->EdictList() + 1;
        bool allow = true;
        char reject[8] = "kept";
        EXPECT_EQ(plugin->ClientConnect(&allow, client, "killer", "10.0.0.1:27005", reject,
                                        sizeof reject),
                  PLUGIN_CONTINUE);
        EXPECT_TRUE(allow);
        EXPECT_STREQ(reject, "kept");
        plugin->ClientPutInServer(client, "killer");
        plugin->ClientActive(client);
        EXPECT_EQ(plugin->NetworkIDValidated("killer", "NET-0002"), PLUGIN_CONTINUE);
        plugin->SetCommandClient(1);
        EXPECT_EQ(plugin->ClientCommand(client), PLUGIN_CONTINUE);
        plugin->ClientSettingsChanged(client);
        EXPECT_STREQ(plugin->GetPluginDescription(), "Quellor V0.2 Alpha 1, by Vexmire");
        m_Engine->FireEvent("round_start", {});
        m_Engine->FireEvent(
            "player_death",
            {{"userid", "2"}, {"attacker", "3"}, {"weapon", "ak47"}, {"headshot", "1"}});
        m_Engine->FireEvent(
            "player_death",
            {{"userid", "3"}, {"attacker", "2"}, {"weapon", "ak47"}, {"headshot", "1"}});
        plugin->GameFrame(true);
        plugin->Pause();
        plugin->UnPause();
        plugin->ClientDisconnect(client);
        plugin->LevelShutdown();
        plugin->Unload();
        EXPECT_EQ(m_Engine->ListenerCount(), 0u);
        EXPECT_EQ(m_Recorded.All<standin::ClientCommandReceived>().empty(), !row.sounds);
        EXPECT_EQ(m_Recorded.All<standin::HudReceived>().empty(), !row.messages);
    }
}

}  // namespace
