// Hostile input from players, operators and the engine, and what clients receive for each:
// names built to break formats and templates, malformed event records, user ids and client
// counts outside every range, and settings that hold no number or too large a one.
#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "tests/plugin_fixture.h"

namespace {

using Keys = std::vector<std::pair<std::string, std::string>>;

// What stands in a message for the name of a user id that no player carries.
const char kNoName[] = "(unknown)";
const char kHeadshotSound[] = "play \"misc/headshot.wav\"";

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

class HostileInputTest : public PluginTest {
protected:
    // A loaded plug-in in a level, first blood off, so that a headshot is announced at
    // once, and every headshot message "$kn>$vn", whichever is drawn.
    void Arm(int max_clients = 16, const std::string& headshot_template = "$kn>$vn") {
        NewEngine();
        ASSERT_TRUE(Load());
        StartLevel(max_clients);
        ASSERT_TRUE(m_Engine->SetVar("ql_firstblood", "0"));
        for (int n = 1; n <= 7; ++n) {
            ASSERT_TRUE(
                m_Engine->SetVar("ql_headshot_hudmsg_" + std::to_string(n), headshot_template));
        }
        m_Recorded.Clear();
    }

    void Death(int victim, int killer, bool headshot) {
        m_Engine->FireEvent("player_death", {{"userid", std::to_string(victim)},
                                             {"attacker", std::to_string(killer)},
                                             {"weapon", "usp"},
                                             {"headshot", headshot ? "1" : "0"}});
    }

    std::vector<std::string> Commands(int slot) const {
        std::vector<std::string> texts;
        for (const auto& command : m_Recorded.All<standin::ClientCommandReceived>()) {
            if (command.slot == slot) texts.push_back(command.text);
        }
        return texts;
    }

    std::vector<std::string> Titles(int slot) const {
        std::vector<std::string> titles;
        for (const auto& hud : m_Recorded.All<standin::HudReceived>()) {
            if (hud.slot != slot) continue;
            const standin::HudKey* title = hud.Key("title");
            titles.push_back(title ? title->text : "(no title)");
        }
        return titles;
    }

    // The first HUD record slot 1 received; fails the test when there is none.
    standin::HudReceived FirstHud() const {
        const auto huds = m_Recorded.All<standin::HudReceived>();
        EXPECT_FALSE(huds.empty());
        return huds.empty() ? standin::HudReceived{} : huds.front();
    }
};

// A headshot by a killer and of a victim with the given names, under a template: the
// title each client sees. Names are data: they never change the format of a command or
// of the title, a term in a name shows literally, and only the later "$vn" pass reaches
// into the killer's name, as the terms are filled one after the other.
TEST_F(HostileInputTest, NamesShowAsDataInTheHeadshotMessage) {
    const struct {
        const char* what;
        std::string killer;
        std::string victim;
        std::string message;  // the title after "[QL] "
        const char* headshot_template;
    } cases[] = {
        {"printf killer", "%s%n%x", "bob", "%s%n%x>bob", "$kn>$vn"},
        {"printf victim", "al", "%s%n%x%p%%", "al>%s%n%x%p%%", "$kn>$vn"},
        {"killer named $kn", "$kn", "bob", "$kn>bob", "$kn>$vn"},
        {"victim named $vn", "al", "$vn", "al>$vn", "$kn>$vn"},
        {"victim named $kn", "al", "$kn", "al>$kn", "$kn>$vn"},
        {"killer named $vn", "$vn", "bob", "bob>bob", "$kn>$vn"},
        {"other terms", "$mk$rn", "$rn$mk", "$mk$rn>$rn$mk", "$kn>$vn"},
        {"terms in both", "$kn$vn", "$vn$kn", "$kn$vn$kn>$vn$kn", "$kn>$vn"},
        {"name ends in a term's head", "$", "x", "$x", "$kn$vn"},
        {"names join into a term", "$v", "n", "n", "$kn$vn"},
        {"victim ends in a term's head", "a", "b$v", "abb$v", "$kn$vnn"},
        {"empty names", "", "", ">", "$kn>$vn"},
        {"invalid UTF-8", "\xff\xfe\x80", "\xc3", "\xff\xfe\x80>\xc3", "$kn>$vn"},
        {"4 KiB name", std::string(4096, 'A'), "bob", std::string(122, 'A'), "$kn>$vn"},
        // Cut to the 122 bytes that fit, never inside a UTF-8 sequence.
        {"2-byte characters, cut between", Repeated("\xc3\xa9", 100), "b", Repeated("\xc3\xa9", 61),
         "$kn>$vn"},
        {"2-byte characters, cut inside", "x" + Repeated("\xc3\xa9", 100), "b",
         "x" + Repeated("\xc3\xa9", 60), "$kn>$vn"},
        {"4-byte characters", Repeated("\xf0\x9f\x92\x80", 40), "b",
         Repeated("\xf0\x9f\x92\x80", 30), "$kn>$vn"},
        {"3-byte character at the end", std::string(121, 'a') + "\xe2\x82\xac", "b",
         std::string(121, 'a'), "$kn>$vn"},
        {"lone continuation bytes", std::string(200, '\x80'), "b", std::string(122, '\x80'),
         "$kn>$vn"},
        {"invalid lead bytes", std::string(200, '\xff'), "b", std::string(122, '\xff'), "$kn>$vn"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        Arm(16, row.headshot_template);
        m_Engine->Connect(1, 2, row.victim);
        m_Engine->Connect(2, 3, row.killer);
        Death(2, 3, true);
        EXPECT_EQ(Commands(1), std::vector<std::string>{kHeadshotSound});
        EXPECT_EQ(Titles(1), std::vector<std::string>{"[QL] " + row.message});
    }
}

TEST_F(HostileInputTest, AMissingNameShowsTheStandInText) {
    Arm();
    m_Engine->Connect(1, 2, "vic");
    Death(2, 9, true);  // the killer has left
    Death(9, 2, true);  // the victim has left
    Death(8, 9, true);  // both
    EXPECT_EQ(Titles(1),
              (std::vector<std::string>{std::string("[QL] ") + kNoName + ">vic",
                                        std::string("[QL] vic>") + kNoName,
                                        std::string("[QL] ") + kNoName + ">" + kNoName}));
}

// One malformed or unusual event record after another, fired at a fresh plug-in; what
// slot 1 receives for it. Values are read by position: ids at 1 and 2, the flag at 4.
TEST_F(HostileInputTest, MalformedEventsHaveTheirDefinedResult) {
    const std::string killer_hits_victim = "[QL] kil>vic";
    const struct {
        const char* what;
        std::function<KeyValues*()> event;  // null record when it gives null
        std::vector<std::string> commands;
        std::vector<std::string> titles;
    } cases[] = {
        {"null record", [] { return nullptr; }, {}, {}},
        {"no name",
         [] {
             return standin::MakeEvent("", {{"k", "2"}, {"k", "3"}, {"k", "usp"}, {"k", "1"}});
         },
         {},
         {}},
        {"death without values", [] { return new KeyValues("player_death"); }, {}, {}},
        {"death with one value",
         [] {
             return standin::MakeEvent("player_death", {{"userid", "2"}});
         },
         {},
         {}},
        {"sub-keys first",
         [] {
             KeyValues* event = new KeyValues("player_death");
             KeyValues* nested = new KeyValues("nested");
             KeyValues* inner = new KeyValues("userid");
             inner->SetString(nullptr, "3");
             nested->AddSubKey(inner);
             event->AddSubKey(nested);
             for (const char* value : {"2", "3", "usp", "1"}) {
                 KeyValues* key = new KeyValues("k");
                 key->SetString(nullptr, value);
                 event->AddSubKey(key);
             }
             return event;
         },
         {kHeadshotSound},
         {killer_hits_victim}},
        {"sub-keys where the killer stands",
         [] {
             KeyValues* event = new KeyValues("player_death");
             KeyValues* victim = new KeyValues("userid");
             victim->SetString(nullptr, "2");
             event->AddSubKey(victim);
             KeyValues* nested = new KeyValues("attacker");
             KeyValues* inner = new KeyValues("id");
             inner->SetString(nullptr, "3");
             nested->AddSubKey(inner);
             event->AddSubKey(nested);
             for (const char* value : {"usp", "1"}) {
                 KeyValues* key = new KeyValues("k");
                 key->SetString(nullptr, value);
                 event->AddSubKey(key);
             }
             return event;
         },
         {kHeadshotSound},
         {std::string("[QL] ") + kNoName + ">vic"}},
        {"only sub-keys",
         [] {
             KeyValues* event = new KeyValues("player_death");
             for (int i = 0; i < 2; ++i) {
                 KeyValues* nested = new KeyValues("nested");
                 nested->AddSubKey(new KeyValues("empty"));
                 event->AddSubKey(nested);
             }
             return event;
         },
         {},
         {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        Arm();
        m_Engine->Connect(1, 2, "vic");
        m_Engine->Connect(2, 3, "kil");
        KeyValues* event = row.event();
        m_Engine->FireEvent(event);
        if (event) event->deleteThis();
        EXPECT_EQ(Commands(1), row.commands);
        EXPECT_EQ(Titles(1), row.titles);
    }
}

TEST_F(HostileInputTest, EventValuesThatAreNoSmallNumbers) {
    const struct {
        const char* what;
        Keys keys;
        std::vector<std::string> titles;
    } cases[] = {
        {"words",
         {{"userid", "abc"}, {"attacker", "xyz"}, {"weapon", ""}, {"headshot", "yes"}},
         {}},
        {"empty texts", {{"userid", ""}, {"attacker", ""}, {"weapon", ""}, {"headshot", ""}}, {}},
        {"numbers beyond 32 bits",
         {{"userid", "99999999999"},
          {"attacker", "-99999999999"},
          {"w", "x"},
          {"h", "99999999999"}},
         {std::string("[QL] ") + kNoName + ">" + kNoName}},
        {"leading blanks and trailing words",
         {{"userid", "  2abc"}, {"attacker", "\t3 "}, {"w", "x"}, {"h", " 1st"}},
         {"[QL] kil>vic"}},
        {"keys beyond the fourth are not read",
         {{"userid", "2"}, {"attacker", "3"}, {"w", "x"}, {"h", "0"}, {"h", "1"}},
         {}},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.what);
        Arm();
        m_Engine->Connect(1, 2, "vic");
        m_Engine->Connect(2, 3, "kil");
        m_Engine->FireEvent("player_death", row.keys);
        EXPECT_EQ(Titles(1), row.titles);
    }
}

// A player with an id outside 0..65 still has a streak of their own; id 0 never counts.
TEST_F(HostileInputTest, UserIdsOutsideTheDirectRangeKeepTheirOwnStreak) {
    for (int userid : {0, -1, 66, 65535, INT_MAX, INT_MIN}) {
        SCOPED_TRACE(userid);
        Arm();
        m_Engine->Connect(1, userid, "P");
        for (int slot = 2; slot <= 4; ++slot)
            m_Engine->Connect(slot, 8 + slot, "v" + std::to_string(slot));
        for (int victim : {10, 11, 12}) Death(victim, userid, false);
        Death(userid, 10, false);  // the streak ends with the player's death
        Death(11, userid, true);
        std::vector<std::string> expected;
        if (userid != 0) expected.push_back("[QL] P : MULTI-KILL");
        expected.push_back("[QL] P>v3");
        EXPECT_EQ(Titles(1), expected);
    }
}

// Every connected client slot up to the count hears a round start, whatever the count.
TEST_F(HostileInputTest, AnyMaximumClientCountReachesExactlyItsConnectedSlots) {
    for (int max_clients : {0, 1, 65, 66, 255, -1}) {
        SCOPED_TRACE(max_clients);
        Arm(max_clients);
        for (int slot = 1; slot <= max_clients + 1; ++slot) {
            m_Engine->Connect(slot, 1000 + slot, "p" + std::to_string(slot));
        }
        m_Engine->FireEvent("Round_Start", {});
        StartLevel(max_clients);  // the level-start reset with that count
        m_Engine->FireEvent("Round_Start", {});

        const auto commands = m_Recorded.All<standin::ClientCommandReceived>();
        const auto huds = m_Recorded.All<standin::HudReceived>();
        const size_t reached = static_cast<size_t>(std::max(max_clients, 0));
        ASSERT_EQ(commands.size(), 2 * reached);
        ASSERT_EQ(huds.size(), 2 * reached);
        for (size_t i = 0; i < commands.size(); ++i) {
            EXPECT_EQ(commands[i].slot, static_cast<int>(i % reached) + 1);
            EXPECT_EQ(huds[i].slot, static_cast<int>(i % reached) + 1);
        }
        if (reached) {
            EXPECT_EQ(Titles(1).back(), "[QL] PREPARE TO FIGHT !!! Round 2");
        }
    }
}

// Colour settings are read as "%d" reads them, saturating outside 32 bits, with 0 for a
// text without digits; the channel is the low 8 bits of that.
TEST_F(HostileInputTest, ColourTextsGiveTheirDefinedChannel) {
    const struct {
        const char* text;
        int channel;
    } cases[] = {{"", 0},     {"abc", 0},          {"-2147483649", 0}, {"99999999999", 255},
                 {"300", 44}, {"-1", 255},         {" 12abc", 12},     {"+7", 7},
                 {"-", 0},    {"2147483647", 255}, {"-2147483648", 0}, {"0x7f", 0}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        Arm(2);
        m_Engine->Connect(1, 2, "p");
        for (const char* channel :
             {"ql_hudmsg_red", "ql_hudmsg_green", "ql_hudmsg_blue", "ql_hudmsg_alpha"}) {
            ASSERT_TRUE(m_Engine->SetVar(channel, row.text));
        }
        m_Engine->FireEvent("Round_Start", {});
        const standin::HudReceived hud = FirstHud();  // the key lives in the record
        const standin::HudKey* color = hud.Key("color");
        ASSERT_NE(color, nullptr);
        EXPECT_EQ(color->color, Color(row.channel, row.channel, row.channel, row.channel));
    }
}

TEST_F(HostileInputTest, TimeTextsPassTheirIntegerReading) {
    const struct {
        const char* text;
        int time;
    } cases[] = {{"-5", -5}, {"2.9", 2}, {"abc", 0}, {"99999999999", INT_MAX}, {"", 0}};
    for (const auto& row : cases) {
        SCOPED_TRACE(row.text);
        Arm(2);
        m_Engine->Connect(1, 2, "p");
        ASSERT_TRUE(m_Engine->SetVar("ql_hudmsg_time", row.text));
        m_Engine->FireEvent("Round_Start", {});
        const standin::HudReceived hud = FirstHud();
        const standin::HudKey* time = hud.Key("time");
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(time->integer, row.time);
    }
}

}  // namespace
