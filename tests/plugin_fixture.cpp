#include "tests/plugin_fixture.h"

void PluginTest::SetUp() { engine_ = std::make_unique<standin::StandInEngine>(); }

void PluginTest::TearDown() {
    // A call the plug-in had no business making fails whatever test it happened in.
    for (const standin::Happening& happening : engine_->Log()) {
        if (const auto* fault = std::get_if<standin::EngineFault>(&happening)) {
            ADD_FAILURE() << fault->text;
        }
    }
    EXPECT_EQ(engine_->FaultCount(), 0u);
    engine_.reset();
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
