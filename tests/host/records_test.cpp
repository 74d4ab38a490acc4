// The --json records and the transcript's lines for what clients receive, on records made
// by hand as the stand-in engine makes them.
#include <gtest/gtest.h>

#include <climits>
#include <nlohmann/json.hpp>
#include <random>

#include "host/server/cfg/cfg_writer.h"
#include "host/server/ground/output_buffer.h"
#include "host/server/transcript/human_transcript.h"
#include "host/server/transcript/json_records.h"
#include "host/server/transcript/json_writer.h"

namespace {

// Checks the text of JSON records, human transcript lines and a settings file of defaults against
// strings spelled out in the tests. Small builders make the HUD keys, RoundOneMessage puts them
// into one message in which alpha alone varies, and Line turns a happening into its JSON text, so
// JSON and transcript tests can work from the same message. One test takes its expected text from
// nlohmann-json instead, over random bytes. The tests share no state: each fills its own strings,
// and the transcript test reads its output back from a temporary file.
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

// The message goes to slot 3, user 17. Its empty "msg" is there on purpose: the JSON record must
// keep it as "", while the plain transcript line shows nothing for it.
standin::HudReceived RoundOneMessage(int alpha) {
    return {3,
            17,
            0,
            "menu",
            {Text("title", "[QL] PREPARE TO FIGHT !!! Round 1"), Text("msg", ""),
             Colour("color", Color(255, 0, 0, alpha)), Integer("level", 2), Integer("time", 1)},
            true};
}

// The --json line of a happening.
std::string Line(const standin::Happening& happening) {
    // Starts from an empty string because the record is handed over through the second argument,
    // so each comparison sees one record alone.
    std::string line;
    host::AppendHappeningRecord(happening, line);
    return line;
}

// The "keys" array repeats the order in which the message carried its keys, and the values follow
// as fields in that order; the colour becomes four numbers, red, green, blue and alpha.
TEST(JsonRecords, HudMessageHasItsKeysInTheRecordsOrder) {
    EXPECT_EQ(Line(RoundOneMessage(100)),
              R"({"type":"hud","slot":3,"userid":17,"kind":0,"name":"menu",)"
              R"("keys":["title","msg","color","level","time"],)"
              R"("title":"[QL] PREPARE TO FIGHT !!! Round 1","msg":"","color":[255,0,0,100],)"
              R"("level":2,"time":1})");
}

// A JSON object should hold a field name once, so the record's own fields win over keys, and the
// first key of a name wins over later ones. Here "type" stays "hud" although a key says "x", and
// "time" is -5, not 9. The "keys" array still lists all four names, which is how a reader can tell
// that something was left out. A key without a value of its own, TYPE_NONE, is written as null.
TEST(JsonRecords, AKeyNamedLikeARecordFieldOrAnEarlierKeyAddsNoSecondField) {
    standin::HudKey sub_keys;
    sub_keys.name = "nested";
    sub_keys.type = KeyValues::TYPE_NONE;
    standin::HudReceived hud{
        1,   2, 0, "menu", {Text("type", "x"), Integer("time", -5), Integer("time", 9), sub_keys},
        true};
    EXPECT_EQ(Line(hud), R"({"type":"hud","slot":1,"userid":2,"kind":0,"name":"menu",)"
                         R"("keys":["type","time","time","nested"],"time":-5,"nested":null})");
}

TEST(JsonRecords, EveryKindOfRecord) {
    const struct {
        standin::Happening happening;
        const char* line;
    } cases[] = {
        {standin::FactoryRequest{standin::Factory::kGame, "PlayerInfoManager001", false},
         R"({"type":"request","factory":"game","version":"PlayerInfoManager001","given":false})"},
        {standin::RegisterCall{"ql_hs", 262144},
         R"({"type":"register","name":"ql_hs","flags":262144})"},
        {standin::ListenerCall{false}, R"({"type":"listener","op":"unsubscribe"})"},
        {standin::ClientCommandReceived{-1, INT_MIN, "play \"misc/100%.wav\""},
         R"({"type":"command","slot":-1,"userid":-2147483648,"text":"play \"misc/100%.wav\""})"},
        {standin::ConsoleText{CONSOLE_WARNING, "w\n\t\x01\\"},
         R"({"type":"console","level":"warning","text":"w\n\t\u0001\\"})"},
        {standin::ChangeNotice{"ql_hs", "1", "0\""},
         R"({"type":"notice","name":"ql_hs","old":"1","value":"0\""})"},
        {standin::PluginLoaded{"./q.so", true}, R"({"type":"load","path":"./q.so","ok":true})"},
        {standin::PluginUnloaded{}, R"({"type":"unload"})"},
        {standin::EngineFault{"IVEngineServer slot 3"},
         R"({"type":"fault","text":"IVEngineServer slot 3"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(Line(c.happening), c.line);

    std::string line;
    host::AppendErrorRecord("a.txt", 7, "unknown command \"x\"", line);
    EXPECT_EQ(line, R"({"type":"error","file":"a.txt","line":7,"text":"unknown command \"x\""})");
    // Emptied so that the next comparison sees the plug-in record alone, without the error record
    // before it.
    line.clear();
    host::AppendPluginRecord(0, "Q", line);
    EXPECT_EQ(line, R"({"type":"plugin","index":0,"description":"Q"})");
}

TEST(JsonRecords, InvalidUtf8BecomesReplacementCharacters) {
    std::string line;
    // The bytes c3 a9 are a valid two-byte character and pass through unescaped. The byte ff can
    // occur nowhere in UTF-8, so it alone is replaced by the three bytes of U+FFFD, and the text
    // after it survives.
    host::AppendEchoRecord("ok \xc3\xa9 bad \xff end", line);
    EXPECT_EQ(line, "{\"type\":\"echo\",\"text\":\"ok \xc3\xa9 bad \xef\xbf\xbd end\"}");
}

// Texts of random bytes, many of them UTF-8's lead and continuation bytes and the bytes JSON
// escapes: the same bytes as nlohmann-json writes, invalid UTF-8 replaced.
TEST(JsonRecords, TextsAreWrittenAsNlohmannJsonWritesThem) {
    static const unsigned char kInteresting[] = {
        0x00, 0x01, 0x08, 0x09, 0x0a, 0x0c, 0x0d, 0x1f, 0x20, '"',  '\\', '/',
        'a',  0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf, 0xc0, 0xc1, 0xc2, 0xdf,
        0xe0, 0xe1, 0xec, 0xed, 0xee, 0xef, 0xf0, 0xf1, 0xf3, 0xf4, 0xf5, 0xff};
    // The seed is fixed and the numbers are taken with % rather than through a distribution, whose
    // results differ between standard libraries, so a failing text turns up again in every run.
    std::mt19937 random(1977);
    for (int round = 0; round < 20000; ++round) {
        // Lengths run from 0 to 11, so the empty text is covered and multi-byte sequences are
        // often cut off by the end of the text.
        std::string text(random() % 12, '\0');
        for (char& c : text) {
            // About half of the bytes come from the table and the rest from all 256 values: evenly
            // random bytes alone would seldom line up into long valid or nearly valid sequences.
            c = static_cast<char>(random() % 2 ? kInteresting[random() % sizeof(kInteresting)]
                                               : random() % 256);
        }
        std::string ours;
        host::AppendJsonString(text, ours);
        // The arguments ask for compact output (-1), leave characters beyond ASCII unescaped
        // (false), and replace invalid UTF-8; the library's default handler would throw on it
        // instead.
        const std::string theirs =
            nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        ASSERT_EQ(ours, theirs) << "bytes: " << testing::PrintToString(text);
    }
}

// The colour goes out as a 24-bit terminal sequence, 38;2;red;green;blue, and is reset after the
// closing quote. Alpha 255 gives the plain colour, while alpha 100 puts the faint attribute, 2, in
// front. With styling off no escape sequence is written, and colour and alpha are told in words
// only.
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
    // ESC, DEL and the line end are turned into visible \x text, so "[31m" stays ordinary
    // characters and colours nothing.
    EXPECT_EQ(host::ShownText("a\x1b[31mb\x7f\n"), "a\\x1b[31mb\\x7f\\x0a");
    // With the second argument true a line end is kept as it is.
    EXPECT_EQ(host::ShownText("line\n", true), "line\n");
    // The bytes c2 9b are U+009B, a control character that some terminals take as the start of an
    // escape sequence, so both bytes are spelled out. The accented letter c3 a9 and the lone byte
    // ff pass unchanged.
    EXPECT_EQ(host::ShownText("c1 \xc2\x9b end \xc3\xa9 \xff"), "c1 \\xc2\\x9b end \xc3\xa9 \xff");
}

TEST(HumanTranscript, ConsecutiveClientsReceivingTheSameAreShownOnce) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
        // The transcript and its buffer live in a block of their own, so both are gone, and
        // anything they write on their way out is in the file, before the file is read back.
        host::OutputBuffer buffer(out);
        host::HumanTranscript transcript(buffer, out, host::Style(false), host::Style(false),
                                         [](int slot) { return "P" + std::to_string(slot); });
        // Slots 1 and 3 get the same command and share one line, though their user ids differ. The
        // HUD messages at alpha 100 join in the same way. The last message goes to slot 3 again
        // but has alpha 255, so it gets a line of its own.
        transcript.Happened(standin::ClientCommandReceived{1, 5, "play \"a.wav\""});
        transcript.Happened(standin::ClientCommandReceived{3, 6, "play \"a.wav\""});
        standin::HudReceived first = RoundOneMessage(100);
        first.slot = 1;
        transcript.Happened(first);
        transcript.Happened(RoundOneMessage(100));
        transcript.Happened(RoundOneMessage(255));
        transcript.CommandFinished();
    }
    // The same stream was written to, so it has to go back to its start before it is read.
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
    // The help has two lines, and each must get its own comment sign; without one, "second line"
    // would stand in the file as a command.
    ConVar plain("test_cfg_plain", "a b", 0, "[QL] First\nsecond line");
    ConVar quoted("test_cfg_quoted", "say \"hi\"", 0, "[QL] Quoted");
    std::string cfg;
    ASSERT_EQ(host::FormatDefaultsCfg({&plain}, &cfg), "");
    EXPECT_NE(cfg.find("\n// [QL] First\n// second line\ntest_cfg_plain \"a b\"\n"),
              std::string::npos)
        << cfg;
    // An empty return means success. One default that cannot stand between quotes makes the call
    // return an error naming the variable, even though the other variable can be written.
    EXPECT_EQ(host::FormatDefaultsCfg({&plain, &quoted}, &cfg),
              "the default of test_cfg_quoted holds a quote or a line break");
}

}  // namespace
