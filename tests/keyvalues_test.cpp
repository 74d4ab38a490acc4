// KeyValues as events and HUD records use it.
#include "engine/sdk/KeyValues.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Owns a root record for the length of a test. The destructor releases the root together with the
// keys hung under it, so tests must not delete those keys themselves, nor copy a Record, since
// both copies would release the same root.
struct Record {
    explicit Record(const char* name) : kv(new KeyValues(name)) {}
    ~Record() { kv->deleteThis(); }
    // The null key name stores the text as the new key's own value instead of in a sub-key. The
    // returned pointer stays owned by the record.
    KeyValues* Add(const char* name, const char* value) {
        KeyValues* key = new KeyValues(name);
        key->SetString(nullptr, value);
        kv->AddSubKey(key);
        return key;
    }
    KeyValues* kv;
};

TEST(KeyValuesTest, KeysKeepTheirOrderAndSetReplacesInPlace) {
    Record menu("menu");
    menu.kv->SetString("title", "hello");
    menu.kv->SetString("msg", "");
    menu.kv->SetColor("color", Color(1, 2, 3, 4));
    menu.kv->SetInt("level", 2);
    menu.kv->SetInt("title", 7);  // replaces, keeps position
    const char* names[] = {"title", "msg", "color", "level"};
    KeyValues* key = menu.kv->GetFirstSubKey();
    for (const char* name : names) {
        ASSERT_NE(key, nullptr);
        EXPECT_STREQ(key->GetName(), name);
        key = key->GetNextKey();
    }
    // The list ends after four names, so the second write to "title" added no fifth key.
    EXPECT_EQ(key, nullptr);
    EXPECT_EQ(menu.kv->GetInt("title"), 7);
    EXPECT_EQ(menu.kv->GetColor("color"), Color(1, 2, 3, 4));
    // Red sits in the lowest byte and alpha in the highest, so (1, 2, 3, 4) reads as 0x04030201.
    EXPECT_EQ(menu.kv->GetColor("color").GetRawColor(), 0x04030201u);
    EXPECT_STREQ(menu.kv->GetString("missing", "fallback"), "fallback");
}

TEST(KeyValuesTest, FirstValueSkipsKeysWithSubKeysButNextKeyDoesNot) {
    Record event("player_death");
    KeyValues* nested = new KeyValues("nested");
    nested->SetString("inner", "1");
    event.kv->AddSubKey(nested);
    KeyValues* first = event.Add("userid", "5");
    EXPECT_EQ(event.kv->GetFirstValue(), first);
    EXPECT_EQ(event.kv->GetFirstSubKey(), nested);
    EXPECT_EQ(nested->GetNextKey(), first);
    // A key that holds sub-keys has no value of its own: the default 0 comes back, not the 1
    // stored under "inner".
    EXPECT_EQ(nested->GetInt(nullptr, 0), 0);

    Record empty("empty");
    EXPECT_EQ(empty.kv->GetFirstValue(), nullptr);
}

TEST(KeyValuesTest, TextValuesReadAsDecimalIntegers) {
    const struct {
        const char* text;
        int value;
    } cases[] = {{"5", 5},
                 {"  -12x", -12},
                 {"abc", 0},
                 {"", 0},
                 {"+3", 3},
                 {"99999999999", INT_MAX},
                 {"-2147483649", INT_MIN},
                 {"2147483647", INT_MAX},
                 {"1.9", 1}};
    Record event("e");
    for (const auto& row : cases) {
        // Every row adds another key named "k", so the value is read through the returned pointer,
        // not looked up by name.
        KeyValues* key = event.Add("k", row.text);
        EXPECT_EQ(key->GetInt(nullptr, 0), row.value) << '"' << row.text << '"';
    }
}

TEST(KeyValuesTest, AVeryLongRecordIsReleasedWithoutRecursion) {
    Record event("many");
    KeyValues* last = event.Add("k", "1");
    for (int i = 1; i < 100000; ++i) {
        KeyValues* key = new KeyValues("k");
        key->SetInt(nullptr, i);
        // Linking behind the last key needs no search for the end of the list.
        last->SetNextKey(key);
        last = key;
    }
    // The release under test runs after this line, when the record leaves scope; one nested call
    // per key would go 100000 deep and could exhaust the stack.
    EXPECT_EQ(event.kv->GetFirstValue()->GetInt(), 1);
}

}  // namespace
