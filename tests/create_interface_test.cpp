// The library's export, called as the engine calls it.
#include "tests/plugin_fixture.h"

namespace {

class CreateInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(library_.Open(standin::BuiltPluginPath())) << library_.Error();
        create_ = reinterpret_cast<CreateInterfaceFn>(library_.Symbol("CreateInterface"));
        ASSERT_NE(create_, nullptr);
    }

    standin::SharedLibrary library_;
    CreateInterfaceFn create_ = nullptr;
};

TEST_F(CreateInterfaceTest, GivesTheSamePluginObjectWithReturnCodeZero) {
    int first_code = -1, second_code = -1;
    void* first = create_("ISERVERPLUGINCALLBACKS001", &first_code);
    void* second = create_("ISERVERPLUGINCALLBACKS001", &second_code);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first_code, 0);
    EXPECT_EQ(second_code, 0);
    EXPECT_STREQ(static_cast<IServerPluginCallbacks*>(first)->GetPluginDescription(),
                 "Quellor V0.2 Alpha 1, by Vexmire");
}

TEST_F(CreateInterfaceTest, OtherNamesGiveNullAndReturnCodeOne) {
    const char* const names[] = {"iserverplugincallbacks001",
                                 "ISERVERPLUGINCALLBACKS002",
                                 "ISERVERPLUGINCALLBACKS00",
                                 "ISERVERPLUGINCALLBACKS0011",
                                 "",
                                 "VEngineServer021"};
    for (const char* name : names) {
        int code = -1;
        EXPECT_EQ(create_(name, &code), nullptr) << name;
        EXPECT_EQ(code, 1) << name;
    }
}

TEST_F(CreateInterfaceTest, AcceptsANullReturnCodePointer) {
    EXPECT_NE(create_("ISERVERPLUGINCALLBACKS001", nullptr), nullptr);
    EXPECT_EQ(create_("nothing", nullptr), nullptr);
}

}  // namespace
