// The pieces of the evening's page that have rules of their own: escaping, contrast, digests,
// page names, and how the recorder groups what clients received into announcements.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "host/server/page/digest.h"
#include "host/server/page/evening.h"
#include "host/server/page/evening_page.h"
#include "host/server/page/html_text.h"
#include "host/server/page/hud_contrast.h"
#include "host/standin/standin_engine.h"
#include "tests/page/page_files.h"

namespace {

using host::Rgb;

// Each row pins one kind of input: markup characters become entities, control bytes become visible
// \xNN text, valid UTF-8 passes through byte for byte, and a broken sequence becomes U+FFFD (ef bf
// bd). The cut euro sign leaves two bytes, e2 82, yet yields one replacement character, not one
// for each byte.
TEST(HtmlText, MarkupAndBadBytesStayText) {
    const struct {
        // A hex escape in a literal swallows every hex digit after it, so a byte like \xff has to
        // be followed by a space, another escape or the closing quote, as in the rows below.
        const char* text;
        const char* html;
    } cases[] = {
        {"<script>alert(1)</script>", "&lt;script&gt;alert(1)&lt;/script&gt;"},
        {"\"><img src=x onerror=alert(1)>", "&quot;&gt;&lt;img src=x onerror=alert(1)&gt;"},
        {"it's & more", "it&#39;s &amp; more"},
        {"tab\there\x7f", "tab\\x09here\\x7f"},
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
        {"lone \xff byte", "lone \xef\xbf\xbd byte"},
        {"cut \xe2\x82", "cut \xef\xbf\xbd"},
    };
    for (const auto& c : cases) EXPECT_EQ(host::HtmlText(c.text), c.html) << c.text;
}

TEST(HudContrast, BlendsAtAlphaAndRatesByWcag) {
    const Rgb backdrop{38, 36, 32};
    // The ratio is (lighter + 0.05) / (darker + 0.05), so white on black gives 1.05 / 0.05 = 21,
    // the highest possible, and a colour on itself gives 1, the lowest.
    EXPECT_NEAR(host::ContrastRatio({255, 255, 255}, {0, 0, 0}), 21.0, 1e-9);
    EXPECT_NEAR(host::ContrastRatio({10, 20, 30}, {10, 20, 30}), 1.0, 1e-9);
    // Pins the sRGB curve: grey 119 has a relative luminance of about 0.184, and 1.05 / 0.234 is
    // 4.48. Taking 119/255 as the luminance directly would give about 2.03.
    EXPECT_NEAR(host::ContrastRatio({119, 119, 119}, {255, 255, 255}), 4.48, 0.01);
    const Rgb transparent = host::BlendOver({0, 0, 255}, 0, backdrop);
    EXPECT_EQ(transparent.red, 38);
    EXPECT_EQ(transparent.blue, 32);
    const Rgb opaque = host::BlendOver({0, 0, 255}, 300, backdrop);  // past the end: opaque
    EXPECT_EQ(opaque.blue, 255);
    const Rgb faint = host::BlendOver({255, 0, 0}, 100, backdrop);
    EXPECT_EQ(faint.red, 123);  // 255 * 100/255 + 38 * 155/255
    // 36 * 155/255 is 21.88, so a blend rounds to the nearest value; cutting the fraction off
    // would give 21.
    EXPECT_EQ(faint.green, 22);
    // Dark blue at alpha 30 cannot be read; opaque gold can.
    EXPECT_LT(host::ContrastRatio(host::BlendOver({0, 0, 128}, 30, backdrop), backdrop),
              host::kLeastReadableContrast);
    EXPECT_GT(host::ContrastRatio(host::BlendOver({255, 200, 0}, 255, backdrop), backdrop),
              host::kLeastReadableContrast);
}

// The expected values are base64 of the 32 raw digest bytes, which makes 44 characters with one
// '=' at the end, and not base64 of the hex form.
TEST(Digest, Sha256AndBase64MatchTheirStandards) {
    EXPECT_EQ(host::Sha256Base64(""), "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU=");
    EXPECT_EQ(host::Sha256Base64("abc"), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
    // Two blocks: the padding does not fit the first.
    EXPECT_EQ(host::Sha256Base64("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "JI1qYdIGOLjlwCaTDD5gOaM85Flk/yFn9uzt1BnbBsE=");
    // The inputs cover each remainder modulo three: one byte left over ends in two '=', two bytes
    // in one, and none in no padding.
    const char* base64[][2] = {{"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
                               {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"foobar", "Zm9vYmFy"}};
    for (const auto& c : base64) EXPECT_EQ(host::Base64(c[0]), c[1]) << c[0];
    // The length is given because the zero byte would end a plain C string. The bits regroup as
    // 63, 48, 3, 62, which are '/', 'w', 'D' and '+', so both symbols of the alphabet are covered,
    // and bytes above 0x7f must not be sign-extended.
    EXPECT_EQ(host::Base64(std::string("\xff\x00\xfe", 3)), "/wD+");
}

TEST(PagePath, LaterPagesStandBesideTheFirst) {
    // The first page keeps the path as given; from the second on, the number goes in front of the
    // extension.
    EXPECT_EQ(host::PagePath("out/evening.html", 1), "out/evening.html");
    EXPECT_EQ(host::PagePath("out/evening.html", 2), "out/evening-2.html");
    EXPECT_EQ(host::PagePath("evening", 12), "evening-12");
    // Only a dot in the file name starts an extension: the one in the folder's name must not
    // attract the number.
    EXPECT_EQ(host::PagePath("my.pages/evening", 2), "my.pages/evening-2");
    // A leading dot belongs to the name and starts no extension, so the number goes at the end.
    EXPECT_EQ(host::PagePath(".page", 3), ".page-3");
}

// --- The recorder ---------------------------------------------------------------------------

standin::ClientCommandReceived Play(int slot, const char* path) {
    // The second field is kept apart from the slot, 101 for slot 1, so that a recorder naming
    // clients by the wrong one would show P101 where the tests expect P1.
    return {slot, slot + 100, std::string("play \"") + path + "\""};
}

// Each key carries its value in the member that fits its type, the title as a string and the
// colour as a Color, and leaves the other blank.
standin::HudReceived Hud(int slot, const char* title, Color colour) {
    standin::HudReceived hud{slot, slot + 100, 0, "menu", {}, true};
    standin::HudKey title_key{"title", KeyValues::TYPE_STRING, title, 0, Color()};
    standin::HudKey colour_key{"color", KeyValues::TYPE_COLOR, "", 0, colour};
    hud.keys = {title_key, colour_key};
    return hud;
}

class Recorder : public testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no evening leaks into the next. The first
    // callback turns a slot into the name that appears in the recipient lists, slot 2 into P2.
    host::EveningRecorder recorder{[](int slot) { return "P" + std::to_string(slot); },
                                   [] { return std::string("Test plug-in"); }};

    // The order of the pairs matters, since a death is read by position: the weapon has to fill
    // the third place for the headshot flag to be the fourth.
    void Kill(int killer, int victim, bool headshot) {
        KeyValues* event = standin::MakeEvent("player_death", {{"userid", std::to_string(victim)},
                                                               {"attacker", std::to_string(killer)},
                                                               {"weapon", "ak47"},
                                                               {"headshot", headshot ? "1" : "0"}});
        recorder.GameEvent(*event);
        // The event belongs to the caller and is gone after this call, so the recorder has to take
        // what it needs during GameEvent.
        event->deleteThis();
    }
};

TEST_F(Recorder, GroupsWhatClientsReceivedIntoAnnouncements) {
    const Color red(255, 0, 0, 100);
    recorder.LevelStarted("de_test");
    recorder.CommandFrom({"s.txt", 4}, "kill 1 2 headshot");
    // A sound with its HUD line to two clients, the same sound again with another line, and
    // a line that differs from the one before: a line alone.
    for (const standin::Happening& happening : std::vector<standin::Happening>{
             Play(1, "a.wav"), Play(2, "a.wav"), Hud(1, "A", red), Hud(2, "A", red),
             Play(1, "a.wav"), Hud(1, "B", red), Hud(1, "C", Color(0, 0, 255, 30))}) {
        recorder.Happened(happening);
    }
    recorder.CommandFinished();
    recorder.CommandFrom({"s.txt", 5}, "round_start");
    // No CommandFinished follows this sound, yet the test expects its announcement, so Result has
    // to account for a command that is still open.
    recorder.Happened(Play(2, "b.wav"));
    const host::Evening& evening = recorder.Result();

    ASSERT_EQ(evening.announcements.size(), 4u);
    const auto text = [&](std::uint32_t index) {
        return index == host::kNone ? std::string("-") : evening.texts[index];
    };
    // A HUD line without a sound reads as an empty sound text, while a sound without a HUD line
    // has the title index kNone, shown here as "-".
    const struct {
        const char* sound;
        const char* title;
        size_t recipients;
        int line;
    } expected[] = {
        {"a.wav", "A", 2, 4}, {"a.wav", "B", 1, 4}, {"", "C", 1, 4}, {"b.wav", "-", 1, 5}};
    for (size_t i = 0; i < 4; ++i) {
        const host::Announcement& announcement = evening.announcements[i];
        EXPECT_EQ(text(announcement.sound), expected[i].sound) << i;
        EXPECT_EQ(text(announcement.title), expected[i].title) << i;
        EXPECT_EQ(evening.recipient_lists[announcement.recipients].size(), expected[i].recipients)
            << i;
        EXPECT_EQ(evening.origins[announcement.origin].place.line, expected[i].line) << i;
    }
    EXPECT_EQ(evening.recipient_lists[evening.announcements[0].recipients],
              (std::vector<std::string>{"P1", "P2"}));
    // Equal colours share one entry: A and B are both red at alpha 100, C is blue at alpha 30, and
    // the last sound has no HUD line.
    EXPECT_EQ(evening.colours.size(), 2u);
}

// Player 7 scores 2 kills, the suicide, then 1 kill on each side of the level change: 4 kills and
// a best streak of 2. If the suicide did not end the streak, the next kill would make it 3. Totals
// run on across levels.
TEST_F(Recorder, CountsKillsDeathsHeadshotsAndStreaks) {
    recorder.LevelStarted("one");
    Kill(7, 8, true);
    Kill(7, 8, false);
    Kill(7, 7, false);  // a suicide: a death, no kill, the streak ends
    Kill(7, 8, true);
    // User id 0 gets no entry of its own, which keeps the players at two, but the victim's death
    // counts and brings player 8 to five.
    Kill(0, 8, false);             // the world kills
    recorder.LevelStarted("two");  // a level change ends every streak
    Kill(7, 8, false);
    const host::Evening& evening = recorder.Result();
    ASSERT_EQ(evening.players.size(), 2u);
    const host::Player& seven = evening.players[0];
    EXPECT_EQ(seven.userid, 7);
    EXPECT_EQ(seven.name, "(user id 7)");  // never connected
    EXPECT_EQ(seven.kills, 4);
    EXPECT_EQ(seven.deaths, 1);
    EXPECT_EQ(seven.headshots, 2);
    EXPECT_EQ(seven.best_streak, 2);
    EXPECT_EQ(evening.players[1].deaths, 5);
    EXPECT_EQ(evening.players[1].kills, 0);
}

// Values by position, whatever the keys are called, as the announcer reads them: 1 the
// victim, 2 the killer, 4 the headshot flag.
TEST_F(Recorder, ReadsADeathAsTheAnnouncerDoes) {
    const auto fire = [&](std::vector<std::pair<std::string, std::string>> keys) {
        KeyValues* event = standin::MakeEvent("player_death", keys);
        recorder.GameEvent(*event);
        event->deleteThis();
    };
    // The first value, 7, is the victim and the second, 8, the killer, although the key names say
    // the reverse. The killer is entered first, so 8 heads the players.
    fire({{"attacker", "7"}, {"userid", "8"}, {"weapon", "ak47"}, {"headshot", "1"}});
    // Here the flag is the third value, so the kill counts but the headshot does not: 2 kills, 1
    // headshot.
    fire({{"userid", "7"}, {"attacker", "8"}, {"headshot", "1"}});  // no fourth value
    // An event without values must add no player.
    fire({});
    const host::Evening& evening = recorder.Result();
    ASSERT_EQ(evening.players.size(), 2u);
    const host::Player& eight = evening.players[0];
    EXPECT_EQ(eight.userid, 8);
    EXPECT_EQ(eight.kills, 2);
    EXPECT_EQ(eight.headshots, 1);
    EXPECT_EQ(eight.best_streak, 2);
    EXPECT_EQ(evening.players[1].deaths, 2);
}

// --- Pages ----------------------------------------------------------------------------------

TEST_F(Recorder, ALongEveningGoesOnPagesSplitBetweenCommands) {
    recorder.LevelStarted("long");
    // Seven commands of three announcements each.
    for (int command = 1; command <= 7; ++command) {
        recorder.CommandFrom({"long.txt", command}, "kill");
        // Each sound differs from the one before, so each starts an announcement of its own, even
        // within one command and to the same client.
        for (const char* sound : {"a.wav", "b.wav", "c.wav"}) recorder.Happened(Play(1, sound));
        recorder.CommandFinished();
    }
    const std::string folder = FreshFolder("pages");
    host::PageOptions options{folder + "/evening.html", "", "long.txt", 5};
    ASSERT_EQ(host::WriteEveningPages(recorder.Result(), options), "");
    // 5 a page at most, a command never cut where it fits: 3, 3, ... on seven pages.
    size_t total = 0;
    // Two commands would make 6 announcements, over the limit of 5, so each page holds one
    // command. Filling pages up to the limit would need only five for the 21.
    for (size_t page = 1; page <= 7; ++page) {
        const std::string html = ReadFile(host::PagePath(options.path, page));
        // The quote is left open in the search text so that elements carrying further classes are
        // counted too.
        EXPECT_EQ(Count(html, "class=\"announcement"), 3u) << page;
        EXPECT_EQ(Count(html, "<p class=\"from\">"), 1u) << page;
        EXPECT_EQ(html.find("rel=\"next\"") != std::string::npos, page < 7) << page;
        total += Count(html, "class=\"announcement");
    }
    EXPECT_EQ(total, 21u);
    EXPECT_FALSE(std::filesystem::exists(host::PagePath(options.path, 8)));
    // The players, settings and colours stand on the first page only.
    EXPECT_NE(ReadFile(options.path).find("<h2>Players</h2>"), std::string::npos);
    EXPECT_EQ(ReadFile(host::PagePath(options.path, 2)).find("<h2>Players</h2>"),
              std::string::npos);
}

}  // namespace
