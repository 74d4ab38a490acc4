// The fixture: a fresh stand-in engine with a recorder attached, and the plug-in loaded as a
// server loads it.
#include "tests/plugin_fixture.h"

void PluginTest::SetUp() { NewEngine(); }

void PluginTest::NewEngine() {
    engine_.reset();
    recorded_.Clear();
    engine_ = std::make_unique<standin::StandInEngine>();
    recorded_.Attach(*engine_);
}

void PluginTest::TearDown() {
    EXPECT_EQ(engine_->FaultCount(), 0u);
    engine_.reset();
    // A call the plug-in had no business making fails whatever test it happened in.
    for (const std::string& fault : recorded_.Faults()) ADD_FAILURE() << fault;
}

bool PluginTest::Load() {
    const bool ok = engine_->LoadPlugin(standin::BuiltPluginPath());
    EXPECT_TRUE(engine_->LoadError().empty() || !ok) << engine_->LoadError();
    return ok;
}

CQuellorPlugin* PluginTest::Plugin() const {
    return static_cast<CQuellorPlugin*>(engine_->Plugin());
}

void PluginTest::StartLevel(int max_clients) { engine_->ChangeLevel("de_test", max_clients); }
