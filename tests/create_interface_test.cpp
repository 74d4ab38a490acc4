// The library's export, called as the engine calls it.
#include "tests/plugin_fixture.h"

namespace {

// Opens the built plug-in library and calls its CreateInterface export directly, without a running
// engine. SetUp resolves the export afresh for each test, and the tests check the object and
// return code for the right name, for other names and for a null code pointer.
class CreateInterfaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The assertions stop SetUp when the library or its export is missing, so no test body
        // calls a null pointer.
        ASSERT_TRUE(m_Library.Open(standin::BuiltPluginPath())) << m_Library.Error();
        m_CreateInterface =
            reinterpret_cast<CreateInterfaceFn>(m_Library.Symbol("CreateInterface"));
        ASSERT_NE(m_CreateInterface, nullptr);
    }

    standin::SharedLibrary m_Library;
    CreateInterfaceFn m_CreateInterface = nullptr;
};

TEST_F(CreateInterfaceTest, GivesTheSamePluginObjectWithReturnCodeZero) {
    // Starting from -1 shows that the call wrote the code, as neither 0 nor 1 can be left over.
    int first_code = -1, second_code = -1;
    void* first = m_CreateInterface("ISERVERPLUGINCALLBACKS001", &first_code);
    void* second = m_CreateInterface("ISERVERPLUGINCALLBACKS001", &second_code);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first_code, 0);
    EXPECT_EQ(second_code, 0);
    EXPECT_STREQ(static_cast<IServerPluginCallbacks*>(first)->GetPluginDescription(),
                 "Quellor V0.2 Alpha 1, by Vexmire");
}

TEST_F(CreateInterfaceTest, OtherNamesGiveNullAndReturnCodeOne) {
    // Near misses in case, version and length: the match must be exact, neither a prefix nor a
    // longer name.
    const char* const names[] = {"iserverplugincallbacks001",
                                 "ISERVERPLUGINCALLBACKS002",
                                 "ISERVERPLUGINCALLBACKS00",
                                 "ISERVERPLUGINCALLBACKS0011",
                                 "",
                                 "VEngineServer021"};
    for (const char* name : names) {
        int code = -1;
        EXPECT_EQ(m_CreateInterface(name, &code), nullptr) << name;
        EXPECT_EQ(code, 1) << name;
    }
}

TEST_F(CreateInterfaceTest, AcceptsANullReturnCodePointer) {
    EXPECT_NE(m_CreateInterface("ISERVERPLUGINCALLBACKS001", nullptr), nullptr);
    EXPECT_EQ(m_CreateInterface("nothing", nullptr), nullptr);
}

}  // namespace
