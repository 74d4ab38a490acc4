// The --json records and the transcript's lines for what clients receive, on records made
// by hand as the stand-in engine makes them.
#include <gtest/gtest.h>

#include "host/server/cfg_writer.h"
#include "host/server/human_transcript.h"
#include "host/server/json_records.h"

namespace {

standin::HudKey Text(const char* name, const char* text) {
    standin::HudKey key;
    key.name = name;
    key.type = KeyValues::TYPE_STRING;
    key.text = text;
    return key;
}

standin::HudKey Integer(const char* name, int value) {
    standin::HudKey key;
    key.name = name;
    key.type = KeyValues::TYPE_INT;
    key.integer = value;
    return key;
}

standin::HudKey Colour(const char* name, Color value) {
    standin::HudKey key;
    key.name = name;
    key.type = KeyValues::TYPE_COLOR;
    key.color = value;
    return key;
}

standin::HudReceived RoundOneMessage(int alpha) {
    return {3,
            17,
            0,
            "menu",
            {Text("title", "[QL] PREPARE TO FIGHT !!! Round 1"), Text("msg", ""),
             Colour("color", Color(255, 0, 0, alpha)), Integer("level", 2), Integer("time", 1)},
            true};
}

TEST(JsonRecords, HudMessageHasItsKeysInTheRecordsOrder) {
    EXPECT_EQ(host::JsonLine(host::ToJson(RoundOneMessage(100))),
              R"({"type":"hud","slot":3,"userid":17,"kind":0,"name":"menu",)"
              R"("keys":["title","msg","color","level","time"],)"
              R"("title":"[QL] PREPARE TO FIGHT !!! Round 1","msg":"","color":[255,0,0,100],)"
              R"("level":2,"time":1})");
}

TEST(JsonRecords, AKeyNamedLikeARecordFieldLeavesTheFieldAlone) {
    standin::HudReceived hud{1, 2, 0, "menu", {Text("type", "x"), Integer("time", -5)}, true};
    const host::JsonRecord record = host::ToJson(hud);
    EXPECT_EQ(record["type"], "hud");
    EXPECT_EQ(record["keys"], host::JsonRecord::array({"type", "time"}));
    EXPECT_EQ(record["time"], -5);
}

TEST(JsonRecords, ClientCommandAndConsoleTextKeepTheirExactBytes) {
    EXPECT_EQ(host::JsonLine(
                  host::ToJson(standin::ClientCommandReceived{2, -4, "play \"misc/100%.wav\""})),
              R"({"type":"command","slot":2,"userid":-4,"text":"play \"misc/100%.wav\""})");
    EXPECT_EQ(host::JsonLine(host::ToJson(standin::ConsoleText{CONSOLE_WARNING, "w\n\t\x01"})),
              R"({"type":"console","level":"warning","text":"w\n\t\u0001"})");
}

TEST(JsonRecords, InvalidUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(host::JsonLine(host::EchoRecord("ok \xc3\xa9 bad \xff end")),
              "{\"type\":\"echo\",\"text\":\"ok \xc3\xa9 bad \xef\xbf\xbd end\"}");
}

TEST(HumanTranscript, HudLineShowsTheMessageInItsColourAndTransparency) {
    const host::Style colour(true);
    const std::string opaque = host::HudLine(RoundOneMessage(255), colour);
    EXPECT_NE(opaque.find("\x1b[38;2;255;0;0m\"[QL] PREPARE TO FIGHT !!! Round 1\"\x1b[0m"),
              std::string::npos)
        << opaque;
    const std::string faint = host::HudLine(RoundOneMessage(100), colour);
    EXPECT_NE(faint.find("\x1b[2;38;2;255;0;0m"), std::string::npos) << faint;
    const std::string plain = host::HudLine(RoundOneMessage(100), host::Style(false));
    EXPECT_EQ(plain,
              "hud  \"[QL] PREPARE TO FIGHT !!! Round 1\"  (colour 255,0,0 alpha 100, level 2, "
              "1 s)");
}

TEST(HumanTranscript, ControlCharactersAreShownNotSentToTheTerminal) {
    EXPECT_EQ(host::ShownText("a\x1b[31mb\x7f\n"), "a\\x1b[31mb\\x7f\\x0a");
    EXPECT_EQ(host::ShownText("line\n", true), "line\n");
    EXPECT_EQ(host::ShownText("c1 \xc2\x9b end \xc3\xa9 \xff"), "c1 \\xc2\\x9b end \xc3\xa9 \xff");
}

TEST(HumanTranscript, ConsecutiveClientsReceivingTheSameAreShownOnce) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        host::HumanTranscript transcript(out, out, host::Style(false), host::Style(false),
                                         [](int slot) { return "P" + std::to_string(slot); });
        transcript.Happened(standin::ClientCommandReceived{1, 5, "play \"a.wav\""});
        transcript.Happened(standin::ClientCommandReceived{3, 6, "play \"a.wav\""});
        standin::HudReceived first = RoundOneMessage(100);
        first.slot = 1;
        transcript.Happened(first);
        transcript.Happened(RoundOneMessage(100));
        transcript.Happened(RoundOneMessage(255));
        transcript.CommandFinished();
    }
    std::rewind(out);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof(buffer), out)) text += buffer;
    std::fclose(out);
    EXPECT_EQ(text,
              "  cmd  play \"a.wav\"  -> 1 P1, 3 P3\n"
              "  hud  \"[QL] PREPARE TO FIGHT !!! Round 1\"  (colour 255,0,0 alpha 100, level 2, "
              "1 s)  -> 1 P1, 3 P3\n"
              "  hud  \"[QL] PREPARE TO FIGHT !!! Round 1\"  (colour 255,0,0 alpha 255, level 2, "
              "1 s)  -> 3 P3\n");
}

TEST(CfgWriter, WritesHelpCommentsAndQuotedDefaults) {
    ConVar plain("test_cfg_plain", "a b", 0, "[QL] First\nsecond line");
    ConVar quoted("test_cfg_quoted", "say \"hi\"", 0, "[QL] Quoted");
    std::string cfg;
    std::string error;
    ASSERT_TRUE(host::FormatDefaultsCfg({&plain}, &cfg, &error));
    EXPECT_NE(cfg.find("\n// [QL] First\n// second line\ntest_cfg_plain \"a b\"\n"),
              std::string::npos)
        << cfg;
    EXPECT_FALSE(host::FormatDefaultsCfg({&plain, &quoted}, &cfg, &error));
    EXPECT_EQ(error, "the default of test_cfg_quoted holds a quote or a line break");
}

}  // namespace
