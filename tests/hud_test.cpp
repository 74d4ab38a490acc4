// HUD messages: the record every connected client receives.
#include <string>
#include <vector>

#include "tests/announcer_fixture.h"

namespace {

using standin::HudKey;
using standin::HudReceived;

class HudTest : public AnnouncerTest {
protected:
    void SetUp() override {
        AnnouncerTest::SetUp();
        m_Engine->Connect(1, 11, "first");
    }

    // The one record that text gives the client in slot 1.
    HudReceived Shown(const char* text) {
        m_Recorded.Clear();
        Plugin()->HudMessage(text);
        const auto received = m_Recorded.All<HudReceived>();
        EXPECT_EQ(received.size(), 1u);
        return received.empty() ? HudReceived{} : received[0];
    }

    std::string TitleOf(const std::string& text) {
        const HudReceived hud = Shown(text.c_str());
        const HudKey* title = hud.Key("title");
        return title ? title->text : "(no title)";
    }
};

TEST_F(HudTest, TheRecordHoldsItsFiveKeysInOrder) {
    const HudReceived hud = Shown("PREPARE TO FIGHT !!! Round 1");
    EXPECT_EQ(hud.slot, 1);
    EXPECT_EQ(hud.kind, 0);
    EXPECT_TRUE(hud.sent_by_plugin);
    EXPECT_EQ(hud.name, "menu");
    ASSERT_EQ(hud.keys.size(), 5u);
    EXPECT_EQ(hud.keys[0].name, "title");
    EXPECT_EQ(hud.keys[0].type, KeyValues::TYPE_STRING);
    EXPECT_EQ(hud.keys[0].text, "[QL] PREPARE TO FIGHT !!! Round 1");
    EXPECT_EQ(hud.keys[1].name, "msg");
    EXPECT_EQ(hud.keys[1].type, KeyValues::TYPE_STRING);
    EXPECT_EQ(hud.keys[1].text, "");
    EXPECT_EQ(hud.keys[2].name, "color");
    EXPECT_EQ(hud.keys[2].type, KeyValues::TYPE_COLOR);
    EXPECT_EQ(hud.keys[2].color, Color(255, 0, 0, 100));
    EXPECT_EQ(hud.keys[3].name, "level");
    EXPECT_EQ(hud.keys[3].type, KeyValues::TYPE_INT);
    EXPECT_EQ(hud.keys[3].integer, 2);
    EXPECT_EQ(hud.keys[4].name, "time");
    EXPECT_EQ(hud.keys[4].type, KeyValues::TYPE_INT);
    EXPECT_EQ(hud.keys[4].integer, 1);
}

// The title buffer holds "[QL] ", 122 bytes of text and the terminating zero. A longer text
// is cut between two characters: a well-formed UTF-8 sequence stays whole or goes, any
// other byte counts as one character.
TEST_F(HudTest, TitlesCarryThePrefixAndLongTextsAreCutBetweenCharacters) {
    const std::string a120(120, 'a'), a121(121, 'a'), a122(122, 'a');
    const struct {
        std::string text;
        std::string shown;  // after "[QL] "
    } cases[] = {
        {"", ""},
        {"100% %s %d", "100% %s %d"},
        {a122, a122},
        {a122 + "b", a122},
        {a122 + std::string(5000, 'b'), a122},
        {a120 + "\xC3\xA9", a120 + "\xC3\xA9"},  // é ends at byte 122
        {a121 + "\xC3\xA9", a121},               // é would end at byte 123
        {a120 + "\xE2\x82\xAC", a120},           // € would end at byte 123
        {a120.substr(2) + "\xF0\x9F\x98\x80", a120.substr(2) + "\xF0\x9F\x98\x80"},  // 😀
        {a120.substr(1) + "\xF0\x9F\x98\x80", a120.substr(1)},
        {a121 + "\xC3" + "b", a121 + "\xC3"},        // a lead byte without its tail
        {a121 + "\xA9\xA9", a121 + "\xA9"},          // stray continuation bytes
        {a120 + "\xE0\x80\x80", a120 + "\xE0\x80"},  // overlong: three single bytes
        {a120 + "\xED\xA0\x80", a120 + "\xED\xA0"},  // a surrogate: single bytes
        {a121 + "\xC3\xA9" + "\xC3\xA9", a121},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text.substr(row.text.size() > 8 ? row.text.size() - 8 : 0));
        EXPECT_EQ(TitleOf(row.text), "[QL] " + row.shown);
    }
}

// Each channel is the low 8 bits of the number at the start of its setting. A setting
// without a number gives 0; numbers beyond 32 bits are taken at the nearer bound first.
TEST_F(HudTest, ColourChannelsAreTheLowBitsOfTheLeadingNumber) {
    const struct {
        const char* setting;
        int channel;
    } cases[] = {
        {"255", 255},        {"0", 0},       {"300", 44},
        {"-1", 255},         {" 12abc", 12}, {"+7", 7},
        {"2.9", 2},          {"256", 0},     {"", 0},
        {"abc", 0},          {"-", 0},       {"99999999999", 255},
        {"-99999999999", 0}, {"0x10", 0},    {"2147483647", 255},
        {"-2147483648", 0},
    };
    const char* channels[] = {"ql_hudmsg_red", "ql_hudmsg_green", "ql_hudmsg_blue",
                              "ql_hudmsg_alpha"};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.setting);
        // Each channel in turn takes the row's setting, so a mix-up of channels shows.
        for (int changed = 0; changed < 4; ++changed) {
            for (int i = 0; i < 4; ++i) Set(channels[i], i == changed ? row.setting : "1");
            const HudReceived hud = Shown("x");
            const HudKey* color = hud.Key("color");
            ASSERT_NE(color, nullptr);
            const int read[] = {color->color.r(), color->color.g(), color->color.b(),
                                color->color.a()};
            for (int i = 0; i < 4; ++i) {
                EXPECT_EQ(read[i], i == changed ? row.channel : 1) << channels[i];
            }
        }
    }
}

TEST_F(HudTest, TimeIsPassedOnAsItsIntegerReading) {
    const struct {
        const char* setting;
        int time;
    } cases[] = {{"1", 1}, {"0", 0}, {"-5", -5}, {"2.9", 2}, {"off", 0}, {"600", 600}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.setting);
        Set("ql_hudmsg_time", row.setting);
        const HudReceived hud = Shown("x");
        const HudKey* time = hud.Key("time");
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(time->integer, row.time);
    }
}

TEST_F(HudTest, EveryConnectedClientReceivesTheSameRecordInSlotOrder) {
    m_Engine->Connect(3, 13, "third");
    m_Engine->Connect(2, 12, "left");
    m_Engine->Disconnect(2);
    Plugin()->HudMessage("hello");
    const auto received = m_Recorded.All<HudReceived>();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].slot, 1);
    EXPECT_EQ(received[1].slot, 3);
    ASSERT_EQ(received[0].keys.size(), received[1].keys.size());
    for (size_t i = 0; i < received[0].keys.size(); ++i) {
        EXPECT_EQ(received[0].keys[i].name, received[1].keys[i].name);
        EXPECT_EQ(received[0].keys[i].text, received[1].keys[i].text);
        EXPECT_EQ(received[0].keys[i].integer, received[1].keys[i].integer);
        EXPECT_EQ(received[0].keys[i].color, received[1].keys[i].color);
    }
}

TEST_F(HudTest, ANullTextOrNoClientSendsNothing) {
    Plugin()->HudMessage(nullptr);
    EXPECT_TRUE(m_Recorded.All<HudReceived>().empty());
    m_Engine->Disconnect(1);
    Plugin()->HudMessage("nobody sees this");
    EXPECT_TRUE(m_Recorded.All<HudReceived>().empty());
}

}  // namespace
