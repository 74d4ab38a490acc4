// The sample match and level changes, run through quellor-host: what every client hears
// and sees.
#include <gtest/gtest.h>

#include "tests/host/run_host.h"

namespace {

using nlohmann::json;

// What the client in slot received, in order: sound commands and HUD titles.
std::vector<std::string> ReceivedBy(const HostRun& run, int slot) {
    // Keeps the order of the records, so a caller can rely on the last entry being the newest and
    // on repeats staying in.
    std::vector<std::string> received;
    for (const json& record : run.Records()) {
        // A record without a slot counts as slot 0, which matches no client here, as the tests
        // number their clients from 1.
        if (record.value("slot", 0) != slot) continue;
        // The record is const, so operator[] can't add a missing key: a record that gets this far
        // must have a type, and a text or title to go with it.
        if (record["type"] == "command") received.push_back(record["text"]);
        if (record["type"] == "hud") received.push_back(record["title"]);
    }
    return received;
}

TEST(SampleMatch, EveryClientHearsAndSeesTheAnnouncements) {
    const HostRun run = RunHost({"--json", std::string(QL_SOURCE_DIR) + "/examples/match.txt"});
    // ASSERT stops the test here, so a failed run reports its error output instead of a string of
    // count mismatches.
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(run.OfType("error").empty());

    std::vector<std::string> streaks;
    std::vector<std::string> rounds;
    size_t first_bloods = 0;
    size_t headshots = 0;
    // Slot 1 stands in for the clients that stay to the end; slots 5 and 6 are compared by length
    // below.
    for (const std::string& item : ReceivedBy(run, 1)) {
        // rfind from position 0 is a prefix test. The prefix is 13 characters long, 5 for "[QL] ",
        // 5 for "Alice" and 3 for " : ", so only the streak word is kept.
        if (item.rfind("[QL] Alice : ", 0) == 0) streaks.push_back(item.substr(13));
        if (item.find("Round ") != std::string::npos) rounds.push_back(item);
        if (item == "play \"misc/firstblood.wav\"") ++first_bloods;
        if (item == "play \"misc/headshot.wav\"") ++headshots;
    }
    // Order and repeats both count: GOD-LIKE is expected twice at the end.
    EXPECT_EQ(streaks,
              (std::vector<std::string>{"MULTI-KILL", "ULTRA-KILL", "KILLING-SPREE", "RAMPAGE",
                                        "UNSTOPPABLE", "WICKED-SICK", "HOLY-SHIT", "LUDICROUS-KILL",
                                        "MONSTER-KILL", "DOMINATING", "GOD-LIKE", "GOD-LIKE"}));
    // The wording changes at round 3 while the numbering runs on.
    EXPECT_EQ(rounds,
              (std::vector<std::string>{
                  "[QL] PREPARE TO FIGHT !!! Round 1", "[QL] PREPARE TO FIGHT !!! Round 2",
                  "[QL] FIGHT !!! Round 3", "[QL] FIGHT !!! Round 4", "[QL] FIGHT !!! Round 5"}));
    // One for each of the five rounds.
    EXPECT_EQ(first_bloods, 5u);
    EXPECT_EQ(headshots, 8u);

    // The colour changed between rounds 2 and 3; every message shows the colour of its time.
    std::vector<json> colours;
    for (const json& hud : run.OfType("hud")) {
        // Only a change from the previous message adds an entry, so a colour that came back later
        // would show up as a third one.
        if (colours.empty() || colours.back() != hud["color"]) colours.push_back(hud["color"]);
    }
    EXPECT_EQ(colours,
              (std::vector<json>{json::array({255, 0, 0, 100}), json::array({255, 200, 0, 255})}));

    // Frank (slot 6) left before the last headshot; the five others saw it.
    EXPECT_EQ(ReceivedBy(run, 6).size() + 2, ReceivedBy(run, 5).size());
}

TEST(SampleMatch, TheTranscriptShowsEachMessageInItsColour) {
    const HostRun run =
        RunHost({"--color", "always", std::string(QL_SOURCE_DIR) + "/examples/match.txt"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    // Red and faint (alpha 100) before the operator's change, gold and opaque after it.
    EXPECT_NE(run.out.find("\x1b[2;38;2;255;0;0m\"[QL] PREPARE TO FIGHT !!! Round 1\""),
              std::string::npos);
    // No leading "2;" here: that is the faint attribute, and alpha 255 must not set it. "38;2;"
    // followed by red, green and blue sets the text colour.
    EXPECT_NE(run.out.find("\x1b[38;2;255;200;0m\"[QL] Alice : GOD-LIKE\""), std::string::npos);
    const HostRun plain =
        RunHost({"--color", "never", std::string(QL_SOURCE_DIR) + "/examples/match.txt"});
    // Not one escape character may be left anywhere in the output, not just around the titles.
    EXPECT_EQ(plain.out.find('\x1b'), std::string::npos);
}

TEST(SampleMatch, PlayersKeepTheirSlotsAcrossALevelChangeWhereThereIsRoom) {
    // Far, in slot 4, fits on the first level, not on the second with its two slots, and again on
    // the third with eight. The round on level two should therefore reach Near alone, and the one
    // on level three both.
    const HostRun run = RunHost({"--json"},
                                "map one 4\n"
                                "connect 1 11 Near; connect 4 44 Far\n"
                                "map two 2\n"
                                "round_start\n"
                                "map three 8\n"
                                "round_start\n");
    ASSERT_EQ(run.exit_status, 0) << run.err;
    std::vector<std::string> slots;
    for (const json& hud : run.OfType("hud")) {
        // Slot and title are joined so that one comparison checks who got each message and in what
        // order.
        slots.push_back(std::to_string(hud["slot"].get<int>()) + " " +
                        hud["title"].get<std::string>());
    }
    // Round numbers run on across levels; slot 4 has no room on the two-slot level.
    EXPECT_EQ(slots, (std::vector<std::string>{"1 [QL] PREPARE TO FIGHT !!! Round 1",
                                               "1 [QL] PREPARE TO FIGHT !!! Round 2",
                                               "4 [QL] PREPARE TO FIGHT !!! Round 2"}));
    std::vector<std::string> listener;
    for (const json& call : run.OfType("listener")) listener.push_back(call["op"]);
    // Three levels give three subscribe and unsubscribe pairs, and one more unsubscribe closes the
    // run.
    EXPECT_EQ(listener,
              (std::vector<std::string>{"subscribe", "unsubscribe", "subscribe", "unsubscribe",
                                        "subscribe", "unsubscribe", "unsubscribe"}));
}

TEST(SampleMatch, KillCarriesUserIdsAndTheSeedMakesRunsRepeat) {
    // The user ids 7 and 9 differ from the slots 1 and 2, so mixing up the two kinds of number
    // would show. Ben's three kills in a row come last, which makes his streak title the final
    // message.
    const std::string input =
        "map m 4\nconnect 1 7 Ann; connect 2 9 Ben\nround_start\nkill 7 9\n"
        "kill 9 7 headshot\nkill 9 7 headshot\nkill 9 7 headshot\n";
    const HostRun first = RunHost({"--json", "--seed", "5"}, input);
    const HostRun again = RunHost({"--json", "--seed", "5"}, input);
    ASSERT_EQ(first.exit_status, 0) << first.err;
    // The whole output is compared, so anything that varied between runs with the same seed would
    // fail here.
    EXPECT_EQ(first.out, again.out);
    const std::vector<std::string> received = ReceivedBy(first, 2);
    // Calling back() on an empty vector is undefined, so this has to stop the test first.
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back(), "[QL] Ben : MULTI-KILL");  // user id 9 is Ben's, in slot 2
    for (const json& command : first.OfType("command")) {
        // Only two clients are connected, so any slot other than 1 is taken to be Ben's.
        EXPECT_EQ(command["userid"], command["slot"] == 1 ? 7 : 9);
    }
}

}  // namespace
