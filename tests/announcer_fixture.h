// A loaded plug-in in a running level, with helpers to fire game events and to read what
// the clients received.
#pragma once

#include <string>
#include <vector>

#include "tests/plugin_fixture.h"

class AnnouncerTest : public PluginTest {
protected:
    // Loads the plug-in and starts a level of 8 client slots; nothing is recorded yet.
    void SetUp() override;

    // A player_death event with the engine's keys in the engine's order.
    void Death(int victim, int killer, bool headshot = false);
    // Death in which killer kills victim count times, no headshot.
    void Kills(int killer, int victim, int count);
    void RoundStart();
    // Sets a console variable as the operator does; fails the test when it is unknown.
    void Set(const std::string& name, const std::string& value);

    // What the client in slot received, in order: each command text as the client runs it,
    // and each HUD message as "hud: " and its title.
    std::vector<std::string> ReceivedBy(int slot) const;
    // ReceivedBy for slot 1, then what was recorded is cleared.
    std::vector<std::string> TakeReceived();
};

// The two entries a client receives for an announcement with a message.
std::vector<std::string> Announcement(const std::string& sound, const std::string& title);
// The command text for a sound.
std::string Play(const std::string& sound);
