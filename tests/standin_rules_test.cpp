// The stand-in engine's rules for the plug-in's calls: each broken rule is an engine fault,
// so that a plug-in that reaches past its client slots or calls at the wrong moment fails
// every test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/standin/standin_engine.h"
#include "tests/happening_recorder.h"

namespace {

using standin::StandInEngine;

class StandInRulesTest : public ::testing::Test {
protected:
    // The program's own handles on the engine's interfaces, asked for while no plug-in is
    // loaded, as a test or the benchmark does.
    void TakeInterfaces() {
        players_ = static_cast<IPlayerInfoManager*>(
            StandInEngine::GameServerFactory(INTERFACEVERSION_PLAYERINFOMANAGER, nullptr));
        server_ = static_cast<IVEngineServer*>(
            StandInEngine::EngineFactory(INTERFACEVERSION_VENGINESERVER, nullptr));
        helpers_ = static_cast<IServerPluginHelpers*>(
            StandInEngine::EngineFactory(INTERFACEVERSION_ISERVERPLUGINHELPERS, nullptr));
        events_ = static_cast<IGameEventManager*>(
            StandInEngine::EngineFactory(INTERFACEVERSION_GAMEEVENTSMANAGER, nullptr));
        ASSERT_TRUE(players_ && server_ && helpers_ && events_);
    }

    void SetUp() override { recorded_.Attach(engine_); }

    // The texts of the faults since the last call, then forgets them.
    std::vector<std::string> TakeFaults() {
        std::vector<std::string> texts;
        for (const auto& fault : recorded_.All<standin::EngineFault>()) texts.push_back(fault.text);
        recorded_.Clear();
        return texts;
    }

    // Looks edict up, sends it a command and a message: the faults that gives.
    std::vector<std::string> Reach(edict_t* edict) {
        players_->GetPlayerInfo(edict);
        server_->ClientCommand(edict, "play \"%s\"", "x.wav");
        KeyValues* record = new KeyValues("menu");
        helpers_->CreateMessage(edict, DIALOG_MSG, record, nullptr);
        record->deleteThis();
        return TakeFaults();
    }

    HappeningRecorder recorded_;  // outlives the engine, which tells it of its unload
    StandInEngine engine_;
    IPlayerInfoManager* players_ = nullptr;
    IVEngineServer* server_ = nullptr;
    IServerPluginHelpers* helpers_ = nullptr;
    IGameEventManager* events_ = nullptr;
};

TEST_F(StandInRulesTest, OnlyTheClientSlotsOfTheCurrentListMayBeReached) {
    TakeInterfaces();
    engine_.ServerActivate(4);
    edict_t* earlier = engine_.EdictList() + 2;
    engine_.ServerActivate(4);
    edict_t* list = engine_.EdictList();
    engine_.Connect(1, 11, "first");
    engine_.Connect(4, 14, "last");
    engine_.Connect(5, 15, "beyond");
    recorded_.Clear();

    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(Reach(list + slot).size(), 0u) << slot;
    EXPECT_NE(players_->GetPlayerInfo(list + 4), nullptr);
    EXPECT_EQ(players_->GetPlayerInfo(list + 5), nullptr);  // and a fault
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
    engine_.ServerActivate(4);
    edict_t* client = engine_.EdictList() + 1;
    engine_.Connect(1, 11, "first");
    engine_.LevelShutdown();
    EXPECT_EQ(engine_.EdictList(), nullptr);
    EXPECT_EQ(engine_.EdictCount(), 0);
    recorded_.Clear();
    const std::string ended = " for an entry of an ended level's edict list";
    const std::vector<std::string> faults{"IPlayerInfoManager::GetPlayerInfo" + ended,
                                          "IVEngineServer::ClientCommand" + ended,
                                          "IServerPluginHelpers::CreateMessage" + ended};
    EXPECT_EQ(Reach(client), faults);
    engine_.LevelInit("de_next");
    EXPECT_EQ(Reach(client), faults);
    engine_.ServerActivate(4);
    EXPECT_EQ(Reach(client), faults);
    EXPECT_EQ(Reach(engine_.EdictList() + 1).size(), 0u);
}

TEST_F(StandInRulesTest, ALoadedPluginCallsEachInterfaceOnlyWhileItHoldsItAndAtItsMoment) {
    TakeInterfaces();
    ASSERT_TRUE(engine_.LoadPlugin(standin::BuiltPluginPath()));
    engine_.ChangeLevel("de_test", 4);
    engine_.Connect(1, 11, "first");
    recorded_.Clear();

    // Between callbacks: a lookup is a test calling the plug-in's operations, the rest is not.
    EXPECT_EQ(Reach(engine_.EdictList() + 1).size(), 0u);
    StandInEngine::EngineFactory(INTERFACEVERSION_VENGINESERVER, nullptr);
    events_->AddListener(nullptr, true);
    events_->RemoveListener(nullptr);
    EXPECT_EQ(TakeFaults(),
              (std::vector<std::string>{
                  "interface VEngineServer021 asked for between callbacks: a plug-in obtains its "
                  "interfaces in Load",
                  "IGameEventManager::AddListener called between callbacks: the plug-in has no "
                  "business there",
                  "IGameEventManager::RemoveListener called between callbacks: the plug-in has no "
                  "business there"}));

    // After Unload nothing is held, whatever the plug-in kept of its pointers.
    engine_.UnloadPlugin();
    recorded_.Clear();
    const std::string after =
        " called before the plug-in obtained the interface, or after its Unload";
    EXPECT_EQ(Reach(engine_.EdictList() + 1),
              (std::vector<std::string>{"IPlayerInfoManager::GetPlayerInfo" + after,
                                        "IVEngineServer::ClientCommand" + after,
                                        "IServerPluginHelpers::CreateMessage" + after}));
}

}  // namespace
