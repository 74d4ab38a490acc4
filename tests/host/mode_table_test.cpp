// The modes of quellor-host and the options each takes, as one matrix.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "host/server/mode.h"

namespace {

using host::Mode;

// The options that are no mode's own, in the matrix's order.
const std::vector<std::string> kOptions = {"--plugin",  "--no-plugin", "--game",  "--seed",
                                           "--without", "--json",      "--color", "--html",
                                           "--sounds",  "SCRIPT",      "--log",   "--max-clients"};

// A row per mode: what each option of kOptions does beside the option that chooses it,
// 'y' taken, '-' refused.
const struct {
    const char* takes;
    const char* chosen_by;
    Mode mode;
} kMatrix[] = {
    // plugin, no-plugin, game, seed, without, json, color, html, sounds, SCRIPT, log, max-clients
    {"y y y y y y y y y y y y", "", Mode::kPlay},
    {"y - y y y - y - - - - -", "--write-cfg", Mode::kWriteCfg},
    {"y - y y y - y - y - - -", "--check", Mode::kCheck},
    {"y - y y y - y - y y - -", "--write-res", Mode::kWriteRes},
    {"y y y y y - y - - - y y", "--log-script", Mode::kLogScript},
};

TEST(ModeTable, EachModeTakesItsOptionsAndRefusesTheRest) {
    for (const auto& row : kMatrix) {
        const std::string takes = row.takes;
        ASSERT_EQ(takes.size(), 2 * kOptions.size() - 1) << row.chosen_by;
        for (size_t i = 0; i < kOptions.size(); ++i) {
            std::vector<std::string> given = {kOptions[i]};
            if (*row.chosen_by) given.insert(given.begin(), row.chosen_by);
            SCOPED_TRACE(std::string(*row.chosen_by ? row.chosen_by : "(play)") + " with " +
                         kOptions[i]);
            const host::ModeChoice choice = host::ChooseMode(given);
            EXPECT_EQ(choice.mode, row.mode);
            EXPECT_EQ(choice.chosen_by, row.chosen_by);
            EXPECT_EQ(choice.refused, takes[2 * i] == 'y' ? "" : kOptions[i]);
        }
    }
}

TEST(ModeTable, TwoModesNeverGoTogether) {
    for (const auto& first : kMatrix) {
        for (const auto& second : kMatrix) {
            if (!*first.chosen_by || !*second.chosen_by || &first == &second) continue;
            SCOPED_TRACE(std::string(first.chosen_by) + " with " + second.chosen_by);
            const host::ModeChoice choice = host::ChooseMode({first.chosen_by, second.chosen_by});
            EXPECT_NE(choice.mode, Mode::kPlay);
            EXPECT_FALSE(choice.refused.empty());
        }
    }
}

TEST(ModeTable, TheMatrixNamesEveryOption) {
    std::vector<std::string> named = kOptions;
    for (const auto& row : kMatrix) {
        if (*row.chosen_by) named.push_back(row.chosen_by);
    }
    std::vector<std::string> known = host::ModeOptionNames();
    std::sort(named.begin(), named.end());
    std::sort(known.begin(), known.end());
    EXPECT_EQ(named, known);
}

}  // namespace
