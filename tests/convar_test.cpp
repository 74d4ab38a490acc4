// ConVar readings, change notification and the one-time registration walk, on variables of
// this test program.
#include "engine/sdk/convar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "host/standin/vstdlib/console_hooks.h"

namespace {

class RecordingAccessor : public IConCommandBaseAccessor {
public:
    bool RegisterConCommandBase(ConCommandBase* variable) override {
        names.push_back(variable->GetName());
        variable->AddFlags(FCVAR_PLUGIN);
        variable->SetNext(nullptr);
        return true;
    }
    std::vector<std::string> names;
};

TEST(ConVarTest, TextReadingHonoursTheNeverAsStringFlag) {
    ConVar plain("test_plain", "value", 0, "help");
    ConVar hidden("test_hidden", "value", FCVAR_NEVER_AS_STRING, "help");
    EXPECT_STREQ(plain.GetString(), "value");
    EXPECT_STREQ(hidden.GetString(), "FCVAR_NEVER_AS_STRING");
    hidden.SetValue("other");
    EXPECT_STREQ(hidden.GetString(), "FCVAR_NEVER_AS_STRING");
    plain.SetValue(nullptr);
    EXPECT_STREQ(plain.GetString(), "");
    plain.SetValue(plain.GetString());  // its own text
    EXPECT_STREQ(plain.GetString(), "");
}

TEST(ConVarTest, OneTimeInitHandsEachBaseOverOnceNewestFirst) {
    // Variables of earlier tests in this program have been destroyed; start from a clean list.
    ConCommandBase::s_pConCommandBases = nullptr;
    ConVar first("test_first", "1", 0, "");
    ConVar second("test_second", "2", 0, "");
    ConVar third("test_third", "3", 0, "");
    RecordingAccessor accessor;
    ConCommandBaseMgr::OneTimeInit(&accessor);
    EXPECT_EQ(accessor.names,
              (std::vector<std::string>{"test_third", "test_second", "test_first"}));
    EXPECT_EQ(ConCommandBase::s_pAccessor, &accessor);
    for (ConVar* variable : {&first, &second, &third}) {
        EXPECT_TRUE(variable->IsRegistered());
        EXPECT_EQ(variable->GetFlags(), FCVAR_PLUGIN);
        EXPECT_EQ(variable->GetNext(), nullptr);
    }
    ConCommandBaseMgr::OneTimeInit(&accessor);
    EXPECT_EQ(accessor.names.size(), 3u);
    ConCommandBase::s_pAccessor = nullptr;  // the accessor goes with this test
}

// What a variable's own code tells, in order: its change callback ("callback") and the
// console of vstdlib's GetCVarIF ("console"), each with the variable's text before and after.
std::vector<std::string> g_told;

void Tell(const char* who, ConVar* variable, const char* old_value) {
    g_told.push_back(std::string(who) + " " + variable->GetName() + " \"" + old_value + "\" -> \"" +
                     variable->GetString() + "\"");
}

// A variable with a change callback, linked into no list and registered nowhere.
class WatchedVar : public ConVar {
public:
    explicit WatchedVar(const char* default_value)
        : ConVar("test_watched", default_value, FCVAR_UNREGISTERED, "") {
        Create(
            "test_watched", default_value, FCVAR_UNREGISTERED, "", false, 0.0f, false, 0.0f,
            [](ConVar* variable, const char* old_value) { Tell("callback", variable, old_value); });
    }
};

class ConVarNoticeTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_told.clear();
        SetConsoleHooks(
            [](ConVar* variable, const char* old_value) { Tell("console", variable, old_value); },
            nullptr);
    }
    void TearDown() override { SetConsoleHooks(nullptr, nullptr); }
};

TEST_F(ConVarNoticeTest, EachChangeTellsTheCallbackThenTheConsoleOnceWithTheTextBefore) {
    WatchedVar variable("7");
    // The default is no change.
    EXPECT_TRUE(g_told.empty());
    // This text outgrows the room of the one before.
    variable.SetValue("a text much longer than the one before");
    variable.SetValue("8");
    variable.SetValue(9);
    variable.SetValue(2.5f);
    EXPECT_EQ(g_told,
              (std::vector<std::string>{
                  R"(callback test_watched "7" -> "a text much longer than the one before")",
                  R"(console test_watched "7" -> "a text much longer than the one before")",
                  R"(callback test_watched "a text much longer than the one before" -> "8")",
                  R"(console test_watched "a text much longer than the one before" -> "8")",
                  R"(callback test_watched "8" -> "9")", R"(console test_watched "8" -> "9")",
                  R"(callback test_watched "9" -> "2.500000")",
                  R"(console test_watched "9" -> "2.500000")"}));
}

TEST_F(ConVarNoticeTest, ANumberAlreadyHeldTellsNobodyATextAlwaysTells) {
    WatchedVar variable("3");
    variable.SetValue(3);
    variable.SetValue(3.0f);
    EXPECT_TRUE(g_told.empty());
    variable.SetValue("3");
    variable.SetValue(variable.GetString());  // its own text
    EXPECT_EQ(g_told,
              (std::vector<std::string>{
                  R"(callback test_watched "3" -> "3")", R"(console test_watched "3" -> "3")",
                  R"(callback test_watched "3" -> "3")", R"(console test_watched "3" -> "3")"}));

    // A variable that holds no text changes none, and tells nobody.
    ConVar hidden("test_hidden_told", "1", FCVAR_NEVER_AS_STRING | FCVAR_UNREGISTERED, "");
    g_told.clear();
    hidden.SetValue("2");
    EXPECT_EQ(hidden.GetInt(), 2);
    EXPECT_TRUE(g_told.empty());
}

TEST(ConVarTest, DestructionLeavesNoPointerToTheFreedText) {
    alignas(ConVar) unsigned char storage[sizeof(ConVar)];
    ConVar* variable = new (storage) ConVar("test_gone", "default", FCVAR_UNREGISTERED, "");
    variable->SetValue("a longer text than the default");
    const char* text = variable->GetString();
    auto holds_text = [&storage, text] {
        for (size_t at = 0; at + sizeof(text) <= sizeof(storage); ++at) {
            if (std::memcmp(storage + at, &text, sizeof(text)) == 0) return true;
        }
        return false;
    };
    ASSERT_TRUE(holds_text());
    variable->~ConVar();
    EXPECT_FALSE(holds_text());
}

}  // namespace
