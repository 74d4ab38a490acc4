// The fixture: a fresh stand-in engine with a recorder attached, and the plug-in loaded as a
// server loads it.
#include "tests/plugin_fixture.h"

void PluginTest::SetUp() { NewEngine(); }

void PluginTest::NewEngine() {
    m_Engine.reset();
    m_Recorded.Clear();
    m_Engine = std::make_unique<standin::StandInEngine>();
    m_Recorded.Attach(*m_Engine);
}

void PluginTest::TearDown() {
    EXPECT_EQ(m_Engine->FaultCount(), 0u);
    m_Engine.reset();
    // A call the plug-in had no business making fails whatever test it happened in.
    for (const std::string& fault : m_Recorded.Faults()) ADD_FAILURE() << fault;
}

bool PluginTest::Load() {
    const bool ok = m_Engine->LoadPlugin(standin::BuiltPluginPath());
    EXPECT_TRUE(m_Engine->LoadError().empty() || !ok) << m_Engine->LoadError();
    return ok;
}

CQuellorPlugin* PluginTest::Plugin() const {
    return static_cast<CQuellorPlugin*>(m_Engine->Plugin());
}

void PluginTest::StartLevel(int max_clients) { m_Engine->ChangeLevel("de_test", max_clients); }
