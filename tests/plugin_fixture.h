// A stand-in engine with the built plug-in library loaded, as a server loads it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "host/standin/standin_engine.h"
#include "plugin/quellor_plugin.h"
#include "tests/happening_recorder.h"

class PluginTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the plug-in; interfaces withheld before take effect.
    bool Load();
    // The plug-in object, to call its own operations through its table of virtuals.
    CQuellorPlugin* Plugin() const;
    // A level change to "de_test" with max_clients client slots, all of them empty: players
    // join through m_Engine->Connect.
    void StartLevel(int max_clients = 16);
    // Replaces the engine by a fresh one (the old one unloads its plug-in first); what was
    // recorded is cleared, faults excepted.
    void NewEngine();

    std::unique_ptr<standin::StandInEngine> m_Engine;
    // What the engine did since SetUp or the last m_Recorded.Clear().
    HappeningRecorder m_Recorded;
};
