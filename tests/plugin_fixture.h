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
    // A level with max_clients slots and the given players connected, in slots 1, 2, ...
    void StartLevel(int max_clients = 16);
    // Replaces the engine by a fresh one (the old one unloads its plug-in first); what was
    // recorded is cleared, faults excepted.
    void NewEngine();

    std::unique_ptr<standin::StandInEngine> engine_;
    // What the engine did since SetUp or the last recorded_.Clear().
    HappeningRecorder recorded_;
};
