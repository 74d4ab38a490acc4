// The stand-in engine's rules for the plug-in's calls: each broken rule is an engine fault,
// so that a plug-in that reaches past its client slots or calls at the wrong moment fails
// every test.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/standin/events_file.h"
#include "host/standin/standin_engine.h"
#include "tests/happening_recorder.h"

namespace {

using standin::StandInEngine;

class StandInRulesTest : public ::testing::Test {
protected:
    // The program's own handles on the engine's interfaces, asked for while no plug-in is
    // loaded, as a test or the benchmark does.
    void TakeInterfaces() {
        m_Players = static_cast<IPlayerInfoManager*>(
            StandInEngine::GameServerFactory(INTERFACEVERSION_PLAYERINFOMANAGER, nullptr));
        m_Server = static_cast<IVEngineServer*>(
            StandInEngine::EngineFactory(INTERFACEVERSION_VENGINESERVER, nullptr));
        m_Helpers = static_cast<IServerPluginHelpers*>(
            StandInEngine::EngineFactory(INTERFACEVERSION_ISERVERPLUGINHELPERS, nullptr));
        m_Events = static_cast<IGameEventManager*>(
            StandInEngine::EngineFactory(INTERFACEVERSION_GAMEEVENTSMANAGER, nullptr));
        ASSERT_TRUE(m_Players && m_Server && m_Helpers && m_Events);
    }

    void SetUp() override { m_Recorded.Attach(m_Engine); }

    // The texts of the faults since the last call, then forgets them.
    std::vector<std::string> TakeFaults() {
        std::vector<std::string> texts;
        for (const auto& fault : m_Recorded.All<standin::EngineFault>())
            texts.push_back(fault.text);
        m_Recorded.Clear();
        return texts;
    }

    // Looks edict up, sends it a command and a message: the faults that gives.
    std::vector<std::string> Reach(edict_t* edict) {
        m_Players->GetPlayerInfo(edict);
        m_Server->ClientCommand(edict, "play \"%s\"", "x.wav");
        KeyValues* record = new KeyValues("menu");
        m_Helpers->CreateMessage(edict, DIALOG_MSG, record, nullptr);
        record->deleteThis();
        return TakeFaults();
    }

    HappeningRecorder m_Recorded;  // outlives the engine, which tells it of its unload
    StandInEngine m_Engine;
    IPlayerInfoManager* m_Players = nullptr;
    IVEngineServer* m_Server = nullptr;
    IServerPluginHelpers* m_Helpers = nullptr;
    IGameEventManager* m_Events = nullptr;
};

TEST_F(StandInRulesTest, OnlyTheClientSlotsOfTheCurrentListMayBeReached) {
    TakeInterfaces();
    m_Engine.ServerActivate(4);
    edict_t* earlier = m_Engine.EdictList() + 2;
    m_Engine.ServerActivate(4);
    edict_t* list = m_Engine.EdictList();
    m_Engine.Connect(1, 11, "first");
    m_Engine.Connect(4, 14, "last");
    m_Engine.Connect(5, 15, "beyond");
    m_Recorded.Clear();

    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(Reach(list + slot).size(), 0u) << slot;
    EXPECT_NE(m_Players->GetPlayerInfo(list + 4), nullptr);
    EXPECT_EQ(m_Players->GetPlayerInfo(list + 5), nullptr);  // and a fault
    EXPECT_EQ(TakeFaults().size(), 1u);

    edict_t outside{};
    const struct {
        const char* what;
        edict_t* edict;
        const char* named;
    } cases[] = {
        {"entry 0", list, "entry 0 of the edict list, which is no client slot"},
        {"beyond the client slots", list + 5,
         "entry 5 of the edict list, beyond its 4 client slots"},
        {"an earlier level's list", earlier, "an entry of an ended level's edict list"},
        {"inside an entry", reinterpret_cast<edict_t*>(reinterpret_cast<char*>(list + 1) + 1),
         "an address that is no entry of the current edict list"},
        {"elsewhere", &outside, "an address that is no entry of the current edict list"},
        {"null", nullptr, "a null edict"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        const std::string named = std::string(" for ") + row.named;
        EXPECT_EQ(Reach(row.edict),
                  (std::vector<std::string>{"IPlayerInfoManager::GetPlayerInfo" + named,
                                            "IVEngineServer::ClientCommand" + named,
                                            "IServerPluginHelpers::CreateMessage" + named}));
    }
}

TEST_F(StandInRulesTest, AListEndsAtLevelShutdownEvenBeforeTheNextActivation) {
    TakeInterfaces();
    m_Engine.ServerActivate(4);
    edict_t* client = m_Engine.EdictList() + 1;
    m_Engine.Connect(1, 11, "first");
    m_Engine.LevelShutdown();
    EXPECT_EQ(m_Engine.EdictList(), nullptr);
    EXPECT_EQ(m_Engine.EdictCount(), 0);
    m_Recorded.Clear();
    const std::string ended = " for an entry of an ended level's edict list";
    const std::vector<std::string> faults{"IPlayerInfoManager::GetPlayerInfo" + ended,
                                          "IVEngineServer::ClientCommand" + ended,
                                          "IServerPluginHelpers::CreateMessage" + ended};
    EXPECT_EQ(Reach(client), faults);
    m_Engine.LevelInit("de_next");
    EXPECT_EQ(Reach(client), faults);
    m_Engine.ServerActivate(4);
    EXPECT_EQ(Reach(client), faults);
    EXPECT_EQ(Reach(m_Engine.EdictList() + 1).size(), 0u);
}

TEST_F(StandInRulesTest, ALoadedPluginCallsEachInterfaceOnlyWhileItHoldsItAndAtItsMoment) {
    TakeInterfaces();
    ASSERT_TRUE(m_Engine.LoadPlugin(standin::BuiltPluginPath()));
    m_Engine.ChangeLevel("de_test", 4);
    m_Engine.Connect(1, 11, "first");
    m_Recorded.Clear();

    // Between callbacks: a lookup is a test calling the plug-in's operations, the rest is not.
    EXPECT_EQ(Reach(m_Engine.EdictList() + 1).size(), 0u);
    StandInEngine::EngineFactory(INTERFACEVERSION_VENGINESERVER, nullptr);
    m_Events->AddListener(nullptr, true);
    m_Events->RemoveListener(nullptr);
    EXPECT_EQ(TakeFaults(),
              (std::vector<std::string>{
                  "interface VEngineServer021 asked for between callbacks: a plug-in obtains its "
                  "interfaces in Load",
                  "IGameEventManager::AddListener called between callbacks: the plug-in has no "
                  "business there",
                  "IGameEventManager::RemoveListener called between callbacks: the plug-in has no "
                  "business there"}));

    // After Unload nothing is held, whatever the plug-in kept of its pointers.
    m_Engine.UnloadPlugin();
    m_Recorded.Clear();
    const std::string after =
        " called before the plug-in obtained the interface, or after its Unload";
    EXPECT_EQ(Reach(m_Engine.EdictList() + 1),
              (std::vector<std::string>{"IPlayerInfoManager::GetPlayerInfo" + after,
                                        "IVEngineServer::ClientCommand" + after,
                                        "IServerPluginHelpers::CreateMessage" + after}));
}

}  // namespace

// A plug-in's own events file: the events its root block describes, 0 for one that does not
// read.
TEST(StandInRules, AnEventsFileIsCountedAsTheServerLoadsIt) {
    const std::string path = ::testing::TempDir() + "standin_events.res";
    const struct {
        const char* text;
        int events;
    } cases[] = {
        {"\"myevents\"\n{\n  \"one\" { \"userid\" \"short\" } // {\n  two { x \"{\" }\n}\n", 2},
        {"myevents { }", 0},
        {"myevents { one { } ", 0},
        {"myevents { \"one { } }", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(path, std::ios::binary) << c.text;
        EXPECT_EQ(standin::CountEventsInFile(path.c_str()), c.events);
    }
    EXPECT_EQ(standin::CountEventsInFile((path + ".missing").c_str()), 0);
    EXPECT_EQ(standin::CountEventsInFile(nullptr), 0);
}
