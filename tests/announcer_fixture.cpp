/*
 * Drives the plug-in through fake engine events and turns what the clients got into plain strings
 * that tests can compare. Death, Kills and RoundStart fire events on m_Engine, the effects land in
 * m_Recorded, and ReceivedBy filters that log by slot. TakeReceived also empties the log, so each
 * call covers only what happened since the last clear. Play and Announcement build the expected
 * strings in the same format.
 */
#include "tests/announcer_fixture.h"

void AnnouncerTest::SetUp() {
    PluginTest::SetUp();
    ASSERT_TRUE(Load());
    StartLevel(8);
    // Must come last: whatever loading and the level start recorded would otherwise show up in the
    // first test's results.
    m_Recorded.Clear();
}

void AnnouncerTest::Death(int victim, int killer, bool headshot) {
    m_Engine->FireEvent("player_death", {{"userid", std::to_string(victim)},
                                         {"attacker", std::to_string(killer)},
                                         {"weapon", "ak47"},
                                         {"headshot", headshot ? "1" : "0"}});
}

void AnnouncerTest::Kills(int killer, int victim, int count) {
    for (int i = 0; i < count; ++i) Death(victim, killer);
}

void AnnouncerTest::RoundStart() { m_Engine->FireEvent("round_start", {}); }

void AnnouncerTest::Set(const std::string& name, const std::string& value) {
    ASSERT_TRUE(m_Engine->SetVar(name, value)) << name;
}

std::vector<std::string> AnnouncerTest::ReceivedBy(int slot) const {
    std::vector<std::string> received;
    for (const standin::Happening& happening : m_Recorded.Log()) {
        if (const auto* command = std::get_if<standin::ClientCommandReceived>(&happening)) {
            if (command->slot == slot) received.push_back(command->text);
        } else if (const auto* hud = std::get_if<standin::HudReceived>(&happening)) {
            // A HUD message without a title key still yields an entry, "hud: ?", so it cannot go
            // unnoticed in a comparison.
            const standin::HudKey* title = hud->Key("title");
            if (hud->slot == slot) received.push_back("hud: " + (title ? title->text : "?"));
        }
    }
    return received;
}

std::vector<std::string> AnnouncerTest::TakeReceived() {
    std::vector<std::string> received = ReceivedBy(1);
    m_Recorded.Clear();
    return received;
}

std::string Play(const std::string& sound) { return "play \"" + sound + "\""; }

std::vector<std::string> Announcement(const std::string& sound, const std::string& title) {
    return {Play(sound), "hud: [QL] " + title};
}
