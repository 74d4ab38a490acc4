// Filling message templates: every occurrence of a term, leftmost first, always finite.
#include <cstdint>
#include <string>

#include "fuzz/reference_filling.h"
#include "tests/plugin_fixture.h"

namespace {

class TemplatesTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        ASSERT_TRUE(Load());
    }

    std::string Filled(std::string text, const char* term, const char* value) {
        Plugin()->ReplaceTerm(text, term, value);
        return text;
    }
};

// The filling rule written the plain way, editing in place: the model the fuzz targets hold
// the announcer to (fuzz/reference_filling.h), with no bound on its work.
std::string ModelFilled(std::string text, const std::string& term, const std::string& value) {
    EXPECT_TRUE(reference::FillAsAnnounced(text, term, value, SIZE_MAX));
    return text;
}

TEST_F(TemplatesTest, FillsEveryOccurrenceLeftmostFirst) {
    const struct {
        const char* text;
        const char* term;
        const char* value;
        const char* expected;
    } cases[] = {
        {"PREPARE TO FIGHT !!! Round $rn", "$rn", "3", "PREPARE TO FIGHT !!! Round 3"},
        {"no term here", "$kn", "Bob", "no term here"},
        {"$kn and $kn", "$kn", "Bob", "Bob and Bob"},
        {"a $kn b $kn c", "$kn", "", "a  b  c"},
        {"$KN $k n $ kn $kN", "$kn", "Bob", "$KN $k n $ kn $kN"},
        {"$mk : $rn", "$mk", "Bob", "Bob : $rn"},
        // A term formed by a value with the text around it is filled in turn.
        {"$$knn", "$kn", "k", "k"},
        {"$knnn", "$kn", "$k", "$k"},
        {"$knkn", "$kn", "$", "$"},
        // A term inside the value just put in stays as the player wrote it.
        {"$kn removed $vn's head", "$kn", "$kn", "$kn removed $vn's head"},
        {"[$kn]", "$kn", "a$knb$kn", "[a$knb$kn]"},
        // Arguments a caller should never pass leave the text as it is.
        {"$kn", "", "Bob", "$kn"},
        {"$kn", nullptr, "Bob", "$kn"},
        {"$kn", "$kn", nullptr, "$kn"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(std::string(row.text) + " / " + (row.value ? row.value : "(null)"));
        EXPECT_EQ(Filled(row.text, row.term, row.value), row.expected);
    }
}

TEST_F(TemplatesTest, KillerBeforeVictimFillsAVictimTermInTheKillersName) {
    std::string text = "$kn removed $vn's head";
    Plugin()->ReplaceTerm(text, "$kn", "Bob$vn");
    Plugin()->ReplaceTerm(text, "$vn", "Al");
    EXPECT_EQ(text, "BobAl removed Al's head");

    text = "$vn got pwned by $kn";
    Plugin()->ReplaceTerm(text, "$kn", "Bob");
    Plugin()->ReplaceTerm(text, "$vn", "$kn");
    EXPECT_EQ(text, "$kn got pwned by Bob");
}

// Every text of up to 6 bytes and every value of up to 3 bytes over the bytes that make up
// the term, and one other: the same result as the plain rule.
TEST_F(TemplatesTest, AgreesWithThePlainRuleOnEverySmallText) {
    const std::string alphabet = "$knx";
    std::vector<std::string> texts = {""}, values = {""};
    for (size_t begin = 0, length = 1; length <= 6; ++length) {
        const size_t end = texts.size();
        for (size_t i = begin; i < end; ++i) {
            for (char c : alphabet) texts.push_back(texts[i] + c);
        }
        if (length <= 3) values.assign(texts.begin(), texts.end());
        begin = end;
    }
    int mismatches = 0;
    for (const std::string& value : values) {
        for (const std::string& text : texts) {
            const std::string expected = ModelFilled(text, "$kn", value);
            const std::string actual = Filled(text, "$kn", value.c_str());
            if (actual != expected && ++mismatches <= 5) {
                ADD_FAILURE() << "text \"" << text << "\" value \"" << value << "\": \"" << actual
                              << "\", expected \"" << expected << "\"";
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Some names make the plain rule's replacements grow exponentially with the template:
// "$"x4 "$kn" "kn"x4 with the name "kn$$$" takes 605 of them, "$"x8 "$kn" "kn"x8 already
// 88569. Filling stops after 16384 replacements instead, so it ends for every name.
TEST_F(TemplatesTest, NamesThatFeedTheTermBackEndWithinTheBounds) {
    const std::string name = "kn$$$";
    for (int repeat : {4, 8, 16, 64}) {
        SCOPED_TRACE(repeat);
        std::string text = std::string(repeat, '$') + "$kn";
        for (int i = 0; i < repeat; ++i) text += "kn";
        const std::string filled = Filled(text, "$kn", name.c_str());
        if (repeat == 4) {
            EXPECT_EQ(filled, ModelFilled(text, "$kn", name));
        } else {
            EXPECT_LE(filled.size(), text.size() + 16384 * name.size());
            EXPECT_NE(filled.find("$kn"), std::string::npos);  // stopped, not finished
        }
    }
}

TEST_F(TemplatesTest, LongTemplatesWithManyOccurrencesAreFilledCompletely) {
    std::string text, expected;
    const std::string name(2048, 'n');
    for (int i = 0; i < 2000; ++i) {
        text += "hit $kn! ";
        expected += "hit " + name + "! ";
    }
    EXPECT_EQ(Filled(text, "$kn", name.c_str()), expected);
}

}  // namespace
