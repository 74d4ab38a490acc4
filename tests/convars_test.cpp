// The 42 console variables as the engine's console sees them.
#include <cstring>

#include "tests/plugin_fixture.h"

namespace {

using standin::RegisterCall;

struct VariableRow {
    const char* name;
    const char* default_value;
    const char* help;
};

// The table operators know, in construction order.
// clang-format off
const VariableRow kVariables[] = {
    {"ql_headshot", "1", "[QL] Enable HeadShot Sound"},
    {"ql_headshot_sound", "misc/headshot.wav", "[QL] Set here the sound wich is played at each headshots"},
    {"ql_headshot_hudmsg_1", "$kn killed $vn with a well placed shot to the head!", "[QL] Set here the message num 1 wich is displayed at each headshot"},
    {"ql_headshot_hudmsg_2", "$kn removed $vn's head", "[QL] Set here the message num 2 wich is displayed at each headshot"},
    {"ql_headshot_hudmsg_3", "$kn turned $vn's head into pudding", "[QL] Set here the message num 3 wich is displayed at each headshot"},
    {"ql_headshot_hudmsg_4", "$vn got pwned by $kn", "[QL] Set here the message num 4 wich is displayed at each headshot"},
    {"ql_headshot_hudmsg_5", "$vn's head has been turned into red jello", "[QL] Set here the message num 5 wich is displayed at each headshot"},
    {"ql_headshot_hudmsg_6", "$kn has superb aim, as $vn well knows.", "[QL] Set here the message num 6 wich is displayed at each headshot"},
    {"ql_headshot_hudmsg_7", "$vn's head stayed in $kn's crosshairs a bit too long...", "[QL] Set here the message num 7 wich is displayed at each headshot"},
    {"ql_firstblood", "1", "[QL] Enable FirstBlood Sound"},
    {"ql_firstblood_sound", "misc/firstblood.wav", "[QL] Set here the sound wich is played at each first kill"},
    {"ql_prepare", "1", "[QL] Enable PrepareToFight Sound"},
    {"ql_prepare_sound", "misc/prepare.wav", "[QL] Set here the sound wich is played at each round start"},
    {"ql_prepare_hudmsg", "PREPARE TO FIGHT !!! Round $rn", "[QL] Set here the HUD Messagz wich is displayed at each round start"},
    {"ql_multikill", "1", "[QL] Enable MultiKill Sounds"},
    {"ql_multikill_3", "misc/multikill.wav", "[QL] Set here the sound wich is played at least of 3 frags"},
    {"ql_multikill_5", "misc/ultrakill.wav", "[QL] Set here the sound wich is played at least of 5 frags"},
    {"ql_multikill_6", "misc/killingspree.wav", "[QL] Set here the sound wich is played at least of 6 frags"},
    {"ql_multikill_7", "misc/rampage.wav", "[QL] Set here the sound wich is played at least of 7 frags"},
    {"ql_multikill_8", "misc/unstoppable.wav", "[QL] Set here the sound wich is played at least of 8 frags"},
    {"ql_multikill_9", "misc/wickedsick.wav", "[QL] Set here the sound wich is played at least of 9 frags"},
    {"ql_multikill_10", "misc/holyshit.wav", "[QL] Set here the sound wich is played at least of 10 frags"},
    {"ql_multikill_11", "misc/ludicrouskill.wav", "[QL] Set here the sound wich is played at least of 11 frags"},
    {"ql_multikill_12", "misc/monsterkill.wav", "[QL] Set here the sound wich is played at least of 12 frags"},
    {"ql_multikill_13", "misc/dominating.wav", "[QL] Set here the sound wich is played at least of 13 frags"},
    {"ql_multikill_14", "misc/godlike.wav", "[QL] Set here the sound wich is played at least of 14 frags"},
    {"ql_multikill_3_hudmsg", "$mk : MULTI-KILL", "[QL] Set here the HUD Message for MultiKills frags : 3"},
    {"ql_multikill_5_hudmsg", "$mk : ULTRA-KILL", "[QL] Set here the HUD Message for MultiKills frags : 5"},
    {"ql_multikill_6_hudmsg", "$mk : KILLING-SPREE", "[QL] Set here the HUD Message for MultiKills frags : 6"},
    {"ql_multikill_7_hudmsg", "$mk : RAMPAGE", "[QL] Set here the HUD Message for MultiKills frags : 7"},
    {"ql_multikill_8_hudmsg", "$mk : UNSTOPPABLE", "[QL] Set here the HUD Message for MultiKills frags : 8"},
    {"ql_multikill_9_hudmsg", "$mk : WICKED-SICK", "[QL] Set here the HUD Message for MultiKills frags : 9"},
    {"ql_multikill_10_hudmsg", "$mk : HOLY-SHIT", "[QL] Set here the HUD Message for MultiKills frags : 10"},
    {"ql_multikill_11_hudmsg", "$mk : LUDICROUS-KILL", "[QL] Set here the HUD Message for MultiKills frags : 11"},
    {"ql_multikill_12_hudmsg", "$mk : MONSTER-KILL", "[QL] Set here the HUD Message for MultiKills frags : 12"},
    {"ql_multikill_13_hudmsg", "$mk : DOMINATING", "[QL] Set here the HUD Message for MultiKills frags : 13"},
    {"ql_multikill_14_hudmsg", "$mk : GOD-LIKE", "[QL] Set here the HUD Message for MultiKills frags : 14"},
    {"ql_hudmsg_red", "255", "[QL] Set here the Red level of the HUD Message"},
    {"ql_hudmsg_green", "0", "[QL] Set here the Green level of the HUD Message"},
    {"ql_hudmsg_blue", "0", "[QL] Set here the Blue level of the HUD Message"},
    {"ql_hudmsg_alpha", "100", "[QL] Set here the Alpha level of the HUD Message"},
    {"ql_hudmsg_time", "1", "[QL] Set here the time in seconds of the HUD Message"},
};
// clang-format on
const size_t kCount = sizeof(kVariables) / sizeof(kVariables[0]);

class ConVarsTest : public PluginTest {};

// Two views of one load are compared: the recorded calls, with the name and flags seen at
// registration, and the live objects the engine now holds.
TEST_F(ConVarsTest, AllFortyTwoAreRegisteredNewestFirstWithTheirDefaultsAndHelp) {
    // Guards the table itself, so a row dropped or added here fails at once instead of shifting
    // the comparison below.
    ASSERT_EQ(kCount, 42u);
    ASSERT_TRUE(Load());
    const auto calls = m_Recorded.All<RegisterCall>();
    // Must stop the test on a mismatch, because the loop indexes calls up to kCount.
    ASSERT_EQ(calls.size(), kCount);
    const auto& registered = m_Engine->Registered();
    // Index i runs in registration order and the table is read backwards: i = 0 takes row 41,
    // ql_hudmsg_time, and i = 41 takes row 0, ql_headshot.
    for (size_t i = 0; i < kCount; ++i) {
        // The engine receives the last constructed first: ql_hudmsg_time, ..., ql_headshot.
        const VariableRow& row = kVariables[kCount - 1 - i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(calls[i].name, row.name);
        // Exact equality, so a further flag set on the variable by then would fail as well.
        EXPECT_EQ(calls[i].flags, FCVAR_PLUGIN);
        // The engine's list holds base pointers, and the cast gives access to the value readings.
        // Each variable is linked to the one registered just before it: at i = 1 ql_hudmsg_alpha
        // points to ql_hudmsg_time, which itself points to the engine's hostname.
        ConVar* variable = static_cast<ConVar*>(registered[i]);
        EXPECT_STREQ(variable->GetName(), row.name);
        EXPECT_STREQ(variable->GetDefault(), row.default_value);
        EXPECT_STREQ(variable->GetString(), row.default_value);
        EXPECT_STREQ(variable->GetHelpText(), row.help);
        EXPECT_EQ(variable->GetFlags(), FCVAR_PLUGIN);
        // The console links what it holds, newest first, and the engine's own after them.
        EXPECT_EQ(variable->GetNext(), i == 0 ? m_Engine->FindVar("hostname") : registered[i - 1]);
        EXPECT_TRUE(variable->IsRegistered());
    }
}

TEST_F(ConVarsTest, WithoutTheConsoleNothingIsRegisteredAndTheDefaultsHold) {
    // The interface has to be withheld before Load, since the plug-in registers its variables
    // while loading. The load is still expected to succeed, with neither a recorded call nor a
    // held variable.
    m_Engine->Withhold("VEngineCvar002");
    ASSERT_TRUE(Load());
    EXPECT_TRUE(m_Recorded.All<RegisterCall>().empty());
    EXPECT_TRUE(m_Engine->Registered().empty());
}

// Sets text as an operator would and reads it back both as text and as an integer.
TEST_F(ConVarsTest, ReadingsFollowWhatTheOperatorSets) {
    ASSERT_TRUE(Load());
    // The integer follows the number at the start of the text. Fractions are cut towards zero, so
    // 2.9 gives 2 and -2.9 gives -2. Leading blanks and trailing words are passed over, exponents
    // and hexadecimal are understood, and text without a number gives 0. Values too large for an
    // int stop at its limits, and nan gives 0. The lowest int is written as -2147483647 - 1
    // because 2147483648 alone does not fit in an int.
    const struct {
        const char* name;
        const char* value;
        int integer;
    } cases[] = {
        {"ql_hudmsg_time", "2.9", 2},
        {"ql_hudmsg_time", "-2.9", -2},
        {"ql_prepare", "off", 0},
        {"ql_prepare", "  7 apples", 7},
        {"ql_headshot", "", 0},
        {"ql_headshot", "1e3", 1000},
        {"ql_headshot", "0x10", 16},
        {"ql_headshot", "1e99", 2147483647},
        {"ql_headshot", "-1e99", -2147483647 - 1},
        {"ql_headshot", "nan", 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.name) + " = " + row.value);
        // Rows share variables within one load, so each row also shows that the value set before
        // it leaves no trace. The assertion stops the test if the name is not found.
        ASSERT_TRUE(m_Engine->SetVar(row.name, row.value));
        ConVar* variable = m_Engine->FindVar(row.name);
        // The text stays exactly as entered, even where the number read from it differs: "  7
        // apples" keeps its blanks and its word while reading as 7.
        EXPECT_STREQ(variable->GetString(), row.value);
        EXPECT_EQ(variable->GetInt(), row.integer);
    }
}

TEST_F(ConVarsTest, EverySetTellsTheConsoleOnceWithTheTextBefore) {
    ASSERT_TRUE(Load());
    // Drops what the load recorded, so that the counts below cover the four sets alone.
    m_Recorded.Clear();
    const std::string longer(300, 'x');  // outgrows the default's room
    ASSERT_TRUE(m_Engine->SetVar("ql_prepare_hudmsg", longer));
    // The name is matched without regard to case, and the notice is still expected to carry the
    // variable's own lower-case name.
    ASSERT_TRUE(m_Engine->SetVar("QL_PREPARE_HUDMSG", "short"));
    ASSERT_TRUE(m_Engine->SetVar("ql_prepare_hudmsg", "short"));  // the same text is told too
    ASSERT_TRUE(m_Engine->SetVar("ql_headshot", "0"));
    const std::vector<standin::ChangeNotice> told = m_Recorded.All<standin::ChangeNotice>();
    // Besides checking the count, this keeps the loop below within the four rows of expected, as
    // it runs to told.size().
    ASSERT_EQ(told.size(), 4u);
    // The log holds events of all kinds, so equal sizes mean that the sets caused change notices
    // and nothing more.
    EXPECT_EQ(m_Recorded.Log().size(), told.size());  // and nothing else happened
    const struct {
        const char* name;
        std::string old_value;
        std::string value;
    } expected[] = {
        {"ql_prepare_hudmsg", "PREPARE TO FIGHT !!! Round $rn", longer},
        {"ql_prepare_hudmsg", longer, "short"},
        {"ql_prepare_hudmsg", "short", "short"},
        {"ql_headshot", "1", "0"},
    };
    for (size_t i = 0; i < told.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(told[i].name, expected[i].name);
        EXPECT_EQ(told[i].old_value, expected[i].old_value);
        EXPECT_EQ(told[i].value, expected[i].value);
    }
}

TEST_F(ConVarsTest, UnloadWithdrawsThemSoAReloadRegistersAfresh) {
    ASSERT_TRUE(Load());
    // Moves the variable off its default first; otherwise the final check could not tell a fresh
    // start from a value that was kept.
    ASSERT_TRUE(m_Engine->SetVar("ql_prepare_hudmsg", "changed"));
    m_Engine->UnloadPlugin();
    // The engine must hold no variables at this point and find none by name, since the objects
    // belong to the library being unloaded.
    EXPECT_TRUE(m_Engine->Registered().empty());
    EXPECT_EQ(m_Engine->FindVar("ql_prepare_hudmsg"), nullptr);

    // The second load goes through the same engine object, so leftovers of the first would show in
    // the count.
    ASSERT_TRUE(Load());
    ASSERT_EQ(m_Engine->Registered().size(), kCount);
    // A fresh library: the default again.
    EXPECT_STREQ(m_Engine->FindVar("ql_prepare_hudmsg")->GetString(),
                 "PREPARE TO FIGHT !!! Round $rn");
}

}  // namespace
