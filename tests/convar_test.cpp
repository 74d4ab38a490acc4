// ConVar readings and the one-time registration walk, on variables of this test program.
#include "engine/sdk/convar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
}

}  // namespace
