// Where one announcement ends and the next begins, as the transcripts, the page and the log's
// tally all see it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "host/server/transcript/announcement_grouping.h"

namespace {

TEST(AnnouncementGrouping, TellsWhereEachAnnouncementStarts) {
    const struct {
        const char* name;
        // Each step: s a sound (client command) or h a HUD message, its client slot, its text,
        // and + when it starts an announcement or - when it joins the open one; or e for
        // anything else between.
        std::string steps;
    } cases[] = {
        {"a sound to each client, then its message to each", "s1a+ s2a- h1x- h2x-"},
        {"a message without a sound is one of its own", "h1x+ h2x- s1a+"},
        {"a client that hears the sound again starts the next", "s1a+ s2a- s1a+ s2a-"},
        {"another sound starts the next", "s1a+ s1b+"},
        {"another message starts the next", "s1a+ h1x- h2y+"},
        {"a client that sees the message again starts the next", "s1a+ h1x- h1x+"},
        {"anything between ends it", "s1a+ e s2a+ e h1x+"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        host::AnnouncementGrouping grouping;
        std::istringstream steps(c.steps);
        for (std::string step; steps >> step;) {
            if (step == "e") {
                grouping.End();
                continue;
            }
            const int slot = step[1] - '0';
            const std::string text(1, step[2]);
            const standin::HudKey title{"title", KeyValues::TYPE_STRING, text, 0, {}};
            const bool starts = step[0] == 's'
                                    ? grouping.Sound({slot, slot + 1, "play " + text})
                                    : grouping.Hud({slot, slot + 1, 0, "", {title}, true});
            EXPECT_EQ(starts, step[3] == '+') << "at " << step;
        }
    }
}

}  // namespace
