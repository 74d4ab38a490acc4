// The pieces of quellor-host --check: the reading of each registered variable, the value
// checks, the judgement of cfg lines, and the choice of a name to suggest.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "host/server/cfg/cfg_check.h"
#include "host/server/cfg/cfg_messages.h"
#include "host/server/cfg/cfg_values.h"
#include "host/server/cfg/nearest_name.h"
#include "host/standin/standin_engine.h"

namespace {

using host::CfgVariable;
using host::ValueKind;

// Makes a variable by hand, so the value and line tests need no engine or plug-in. The reading is
// derived from the name alone, which means a case picks the rules it is judged by through the name
// it uses.
CfgVariable Variable(const std::string& name, const std::string& default_value = "",
                     int flags = FCVAR_PLUGIN) {
    return CfgVariable{name, default_value, flags, host::ReadingOf(name)};
}

// Ties the readings, which go by name, to the variables the built plug-in really registers. A
// variable added to the plug-in without a matching reading fails here, as does one that changes
// the totals.
TEST(CfgReadings, EveryVariableThePluginRegistersHasOne) {
    standin::StandInEngine engine;
    // The checks below need the registered variables, so a failed load ends the test here and
    // prints the engine's reason.
    ASSERT_TRUE(engine.LoadPlugin(standin::BuiltPluginPath())) << engine.LoadError();
    const std::vector<CfgVariable> variables = host::RegisteredVariables(engine);
    // The total is the sum of the kinds counted below: 4 + 1 + 4 + 14 + 19 = 42. Asserting it
    // first also makes front() valid on the next lines.
    ASSERT_EQ(variables.size(), 42u);
    EXPECT_EQ(variables.front().name, "ql_headshot");  // in the order the plug-in made them
    EXPECT_EQ(variables.front().default_value, "1");
    EXPECT_EQ(variables.front().flags, FCVAR_PLUGIN);

    std::map<ValueKind, size_t> counts;
    for (const CfgVariable& variable : variables) {
        SCOPED_TRACE(variable.name);
        // kText is the reading of a name that fits no known pattern, as ql_multikill_x shows among
        // the samples, so a registered variable must not get it.
        EXPECT_NE(variable.reading.kind, ValueKind::kText);
        // Compares two truths, so it fails both ways: for a message variable without a message
        // kind, and for a sound, switch or number that carries one.
        EXPECT_EQ(variable.reading.kind == ValueKind::kMessage,
                  variable.reading.message != host::MessageKind::kNone);
        ++counts[variable.reading.kind];
    }
    // Whole maps are compared, so a kind that is absent from this list fails the test too, even if
    // it was counted once.
    EXPECT_EQ(counts, (std::map<ValueKind, size_t>{{ValueKind::kSwitch, 4},
                                                   {ValueKind::kSeconds, 1},
                                                   {ValueKind::kColourChannel, 4},
                                                   {ValueKind::kSound, 14},
                                                   {ValueKind::kMessage, 19}}));
    // The readings must tell apart names that share a beginning: ql_multikill is a switch,
    // ql_multikill_14 a sound and ql_multikill_14_hudmsg a message. The upper-case sample shows
    // that letter case does not matter, and ql_multikill_x that an ending which is no number falls
    // back to text.
    const struct {
        const char* name;
        ValueKind kind;
        host::MessageKind message;
    } samples[] = {
        {"ql_multikill", ValueKind::kSwitch, host::MessageKind::kNone},
        {"ql_multikill_14", ValueKind::kSound, host::MessageKind::kNone},
        {"QL_PREPARE_SOUND", ValueKind::kSound, host::MessageKind::kNone},
        {"ql_multikill_14_hudmsg", ValueKind::kMessage, host::MessageKind::kStreak},
        {"ql_headshot_hudmsg_7", ValueKind::kMessage, host::MessageKind::kHeadshot},
        {"ql_prepare_hudmsg", ValueKind::kMessage, host::MessageKind::kRoundStart},
        {"ql_hudmsg_alpha", ValueKind::kColourChannel, host::MessageKind::kNone},
        {"ql_multikill_x", ValueKind::kText, host::MessageKind::kNone},
    };
    for (const auto& sample : samples) {
        SCOPED_TRACE(sample.name);
        EXPECT_EQ(host::ReadingOf(sample.name).kind, sample.kind);
        EXPECT_EQ(host::ReadingOf(sample.name).message, sample.message);
    }
}

// The one finding for name set to value, or "" for none.
std::string OnlyFinding(const CfgVariable& variable, const std::string& value) {
    // The count is checked with EXPECT because a gtest ASSERT can't be used in a function that
    // returns a value. With several findings the test fails, yet the first is still returned for
    // the caller to compare.
    const std::vector<std::string> findings = host::ValueFindings(variable, value);
    EXPECT_LE(findings.size(), 1u);
    return findings.empty() ? "" : findings.front();
}

// The same text can be fine for one variable and wrong for another, since switches and seconds are
// read by strtod and colour channels by "%d". For example, 0x10 is a number to ql_headshot, but
// ql_hudmsg_red reads 0 and stops at the x.
TEST(CfgValues, NumbersAreJudgedByHowThePluginReadsThem) {
    // The colour cases work out the low 8 bits after the number is read and limited to 32 bits:
    // 300.5 is cut to 300 and shows as 300 - 256 = 44, -1 shows as 255, and 99999999999 becomes
    // 2147483647, whose low 8 bits are 255. The lowest 32-bit number has none of those bits set,
    // so it shows as 0.
    const struct {
        const char* name;
        // A std::string, not a char pointer, because one case holds a NUL byte in the middle. Its
        // length is given outright there; otherwise the text after the NUL would be lost before
        // the check saw it.
        std::string value;
        const char* finding;  // a part of the finding, or "" for none
    } cases[] = {
        // Switches and seconds: strtod, the fraction cut off.
        {"ql_headshot", "1", ""},
        {"ql_headshot", " -1 ", ""},
        {"ql_headshot", "+2", ""},
        {"ql_headshot", "1.0", ""},
        {"ql_headshot", "0x10", ""},
        {"ql_headshot", "yes", "\"yes\" is no number (it reads as 0, so it is off;"},
        {"ql_headshot", "", "\"\" is no number (it reads as 0, so it is off;"},
        {"ql_headshot", "nan", "is no number (it reads as 0, so"},
        {"ql_headshot", "1abc",
         "is not a plain number (it reads as 1 and \"abc\" is ignored, so "
         "it is on; write 1 for on or 0 for off)"},
        // Seconds: a client keeps a message from 10 to 200 seconds, so 1 to 10 are alike.
        {"ql_hudmsg_time", "1", ""},
        {"ql_hudmsg_time", "200", ""},
        {"ql_hudmsg_time", "201",
         "is more than 200 seconds (a client keeps a message 200 seconds at most"},
        {"ql_hudmsg_time", "1e3", "is more than 200 seconds"},
        {"ql_hudmsg_time", "2.9",
         "is not a whole number (it reads as 2: the fraction is cut off; "
         "write a whole number of seconds; a client keeps a message from 10 to 200 seconds, "
         "so 1 to 10 all give 10)"},
        {"ql_hudmsg_time", "-2.9",
         "(it reads as -2: the fraction is cut off, so HUD messages are "
         "sent with a time of -2 seconds;"},
        {"ql_hudmsg_time", "-5",
         "is not a positive number of seconds (HUD messages are sent "
         "with a time of -5 seconds;"},
        {"ql_hudmsg_time", "1e10", "is beyond the 32-bit range (it reads as 2147483647;"},
        {"ql_hudmsg_time", "-inf", "is beyond the 32-bit range (it reads as -2147483648, so"},
        // Colour channels: "%d", the low 8 bits kept.
        {"ql_hudmsg_red", "255", ""},
        {"ql_hudmsg_red", " 7", ""},
        {"ql_hudmsg_red", "12.0", ""},
        {"ql_hudmsg_red", std::string("12\0x", 4), ""},  // the console hands over "12"
        {"ql_hudmsg_red", "-1",
         "is outside 0 to 255 (a colour channel keeps only the low 8 bits "
         "of its number: it shows as 255;"},
        {"ql_hudmsg_red", "256", "it shows as 0;"},
        {"ql_hudmsg_red", "0x10",
         "is not a plain number (it reads as 0 and \"x10\" is ignored; "
         "write a whole number from 0 to 255)"},
        {"ql_hudmsg_red", "1e2", "(it reads as 1 and \"e2\" is ignored;"},
        {"ql_hudmsg_red", "red", "is no number (it reads as 0;"},
        {"ql_hudmsg_red", "300.5",
         "is not a whole number (it reads as 300: the fraction is cut "
         "off, and a colour channel keeps only the low 8 bits of its "
         "number: it shows as 44;"},
        {"ql_hudmsg_red", "99999999999",
         "is beyond the 32-bit range (it reads as 2147483647, "
         "and a colour channel keeps only the low 8 bits of its "
         "number: it shows as 255;"},
        {"ql_hudmsg_red", "-99999999999",
         "(it reads as -2147483648, and a colour channel keeps "
         "only the low 8 bits of its number: it shows as 0;"},
        // Texts nothing is known of are not judged.
        {"ql_something_new", "on", ""},
    };
    for (const auto& c : cases) {
        // The variable is named along with the value because the same value, such as 0x10, stands
        // in the table for more than one variable.
        SCOPED_TRACE(std::string(c.name) + " \"" + c.value + "\"");
        const std::string finding = OnlyFinding(Variable(c.name), c.value);
        // The empty case needs its own branch: find("") succeeds at position 0 of any string, so
        // the search below would pass even when an unwanted finding came back.
        if (*c.finding == '\0') {
            EXPECT_EQ(finding, "");
        } else {
            // On failure the whole finding is printed, since the table holds only a part of it.
            EXPECT_NE(finding.find(c.finding), std::string::npos) << finding;
        }
    }
}

// Unlike a number, one sound or message can earn several findings, so each case lists them in the
// order they must come. An empty list means that the value must pass without remark.
TEST(CfgValues, SoundsAndMessages) {
    // The length cases sit on either side of the 122-byte limit. "$mk " and 90 letters give 31 + 1
    // + 90 = 122 bytes once the name is filled in, which fits; 91 letters give 123. With "$kn $vn
    // " and 119 letters it is 31 + 1 + 31 + 1 + 119 = 183, hence 61 too many, and even one-byte
    // names leave 123. The round message reaches 6 + 1 + 116 = 123 only with six digits, so
    // five-digit rounds still fit.
    const struct {
        const char* name;
        std::string value;
        std::vector<std::string> findings;  // a part of each finding
    } cases[] = {
        // Letter case and separators as a Linux server and a web server take them.
        {"ql_headshot_sound", "misc/a.WAV", {"holds upper-case letters (a Linux server"}},
        {"ql_headshot_sound",
         "sound/misc/headshot.wav",
         {"begins with sound/, which a client adds itself (it looks for "
          "sound/sound/misc/headshot.wav and plays nothing; write \"misc/headshot.wav\")"}},
        {"ql_headshot_sound",
         "misc\\headshot.wav",
         {"holds a backslash, which only Windows reads"}},
        {"ql_headshot_sound",
         "Sound\\Misc\\HeadShot.wav",
         {"begins with sound/", "holds a backslash", "write \"misc/headshot.wav\")"}},
        {"ql_headshot_sound", "sound with blanks.mp3", {}},
        {"ql_headshot_sound", "50%.wav", {}},
        {"ql_headshot_sound",
         "",
         {"\"\" is empty (clients play nothing; write a sound path, "
          "such as \"misc/headshot.wav\")"}},
        {"ql_headshot_sound", "misc/a.ogg", {"has no sound file ending"}},
        {"ql_headshot_sound", "a\"b.wav", {"holds a double quote, at which"}},
        {"ql_headshot_sound", "a;b\r", {"no sound file ending", "holds \";\" and a line break,"}},
        // Bytes a client reads as UTF-8.
        {"ql_headshot_hudmsg_1", "caf\xC3\xA9 $kn $vn", {}},
        {"ql_headshot_hudmsg_1",
         "caf\xE9 $kn $vn",
         {"holds bytes that are no UTF-8, from byte 4 on (a client reads a message as UTF-8"}},
        {"ql_multikill_3_hudmsg", "$mk \xE2\x82", {"no UTF-8, from byte 5 on"}},
        // Terms: those the announcement fills, once each reported, in the order of the text.
        {"ql_multikill_3_hudmsg", "$mk$mk, $$mk, US$5, $ 5", {}},
        {"ql_multikill_3_hudmsg",
         "$kn and $kn, then $vn",
         {"holds \"$kn\", which a streak", "holds \"$vn\", which a streak"}},
        {"ql_prepare_hudmsg", "Round $RN", {"terms are written in lower case, such as \"$rn\")"}},
        {"ql_multikill_3_hudmsg", "$KN", {"(it shows as written; a streak message fills \"$mk\""}},
        {"ql_headshot_hudmsg_1",
         "$knife",
         {"its \"$kn\" is filled with the killer's name and "
          "\"ife\" follows it; put a blank or a sign after "
          "\"$kn\")"}},
        // Lengths: names of 31 bytes, round numbers of 6 digits.
        {"ql_multikill_3_hudmsg", "$mk", {}},
        {"ql_multikill_3_hudmsg", ("$mk " + std::string(90, 'x')), {}},
        {"ql_multikill_3_hudmsg",
         ("$mk " + std::string(91, 'x')),
         {"can be 123 bytes once \"$mk\" is filled with a 31-byte name, more than the 122 bytes a "
          "HUD message shows (its end is cut off once a name has 31 bytes or more; shorten it by "
          "1 byte)"}},
        {"ql_multikill_3_hudmsg", std::string(122, 'x'), {}},
        {"ql_multikill_3_hudmsg",
         std::string(130, 'x'),
         {"is 130 bytes, more than the 122 bytes a HUD message shows (its end is always cut off; "
          "shorten it by 8 bytes)"}},
        {"ql_headshot_hudmsg_1",
         ("$kn $vn " + std::string(119, 'x')),
         {"(its end is cut off whatever the names; shorten it by 61 bytes)"}},
        {"ql_prepare_hudmsg",
         ("$rn " + std::string(116, 'x')),
         {"once \"$rn\" is a 6-digit round number, more than the 122 bytes a HUD message shows "
          "(its end is cut off from round 100000 on; shorten it by 1 byte)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " \"" + c.value + "\"");
        // The default is the path that the finding for an empty sound is expected to offer as its
        // example. It is passed for the message cases as well, where no expected text mentions it.
        const std::vector<std::string> findings =
            host::ValueFindings(Variable(c.name, "misc/headshot.wav"), c.value);
        // Asserted before the loop, which uses one index for both lists. It also catches an extra
        // finding, which the loop alone would report as nothing worse than an index out of step.
        ASSERT_EQ(findings.size(), c.findings.size());
        for (size_t i = 0; i < findings.size(); ++i) {
            EXPECT_NE(findings[i].find(c.findings[i]), std::string::npos) << findings[i];
        }
    }
}

// The flag decides the matter before the value does: the sound is set to its own default, a path
// with nothing wrong in it, and still gets a finding. The number variable at the end carries the
// same flag and gets none.
TEST(CfgValues, AVariableNeverReadAsTextIgnoresItsValue) {
    const CfgVariable sound =
        Variable("ql_headshot_sound", "misc/headshot.wav", FCVAR_PLUGIN | FCVAR_NEVER_AS_STRING);
    // The whole list is compared here, not a part of a text, so this also proves that the flag's
    // finding is the only one.
    EXPECT_EQ(host::ValueFindings(sound, "misc/headshot.wav"),
              std::vector<std::string>{
                  "ql_headshot_sound is never read as a text (it carries the flag "
                  "FCVAR_NEVER_AS_STRING, so the plug-in reads \"FCVAR_NEVER_AS_STRING\" whatever "
                  "it is set to; leave it out)"});
    // The integer reading does not go through the text.
    EXPECT_TRUE(
        host::ValueFindings(Variable("ql_headshot", "1", FCVAR_NEVER_AS_STRING), "1").empty());
}

// Goes one step up from single values: CheckCfg splits a cfg text into commands, finds the
// variable of each, and reports with a line number. The cases cover both what the console would
// run and what it would refuse, because only a command that runs counts as setting a variable.
TEST(CfgCheckLines, JudgesCommandsAsTheConsoleSplitsThem) {
    // Three names with a common beginning, one for each of a switch, a sound and a message. The
    // switch's default matters to the case without a value, whose finding suggests ql_prepare "1".
    const std::vector<CfgVariable> variables = {
        Variable("ql_prepare", "1"), Variable("ql_prepare_sound", "misc/prepare.wav"),
        Variable("ql_prepare_hudmsg", "PREPARE TO FIGHT !!! Round $rn")};
    const struct {
        std::string cfg;
        std::vector<std::pair<int, std::string>> findings;  // line and a part of the text
    } cases[] = {
        {"QL_PREPARE 1\nql_Prepare_Sound \"misc/a.wav\" // a comment\n", {}},
        // Commands of the server's own pass; names near the plug-in's do not.
        {"sv_alltalk 1\necho \"hello\"\nmap de_dust 8\n", {}},
        {"\nqlprepare 1\n",
         {{2,
           "qlprepare is no variable of the plug-in (the console rejects "
           "this command and sets nothing; did you mean ql_prepare?)"}}},
        {"ql_prepar_hudmsg \"x\"", {{1, "did you mean ql_prepare_hudmsg?"}}},
        {"ql_prepare_sond x; ql_x 1",
         {{1, "did you mean ql_prepare_sound?"}, {1, "ql_x is no variable of the plug-in"}}},
        // Several commands of one line, each judged; an open quote spoils only the last.
        {"ql_prepare 1; ql_prepare \"0\"", {{1, "ql_prepare is set again (line 1 set it before;"}}},
        {"ql_prepare on; ql_prepare_hudmsg \"Round $rn",
         {{1, "ql_prepare \"on\" is no number"},
          {1,
           "a double quote is left open (the console does not run this command, so "
           "ql_prepare_hudmsg is not set; close the quote)"}}},
        {"echo \"open",
         {{1,
           "a double quote is left open (the console does not run this "
           "command; close the quote)"}}},
        {"\"", {{1, "a double quote is left open"}}},
        {"ql_prepare_hudmsg Round  $rn\t begins // now",
         {{1,
           "ql_prepare_hudmsg is given 3 words for one value (the console does not run this "
           "command, so ql_prepare_hudmsg is not set; quote a value with blanks: "
           "ql_prepare_hudmsg \"Round $rn begins\")"}}},
        {"ql_prepare // what is it?",
         {{1,
           "ql_prepare has no value (the console only prints it "
           "and sets nothing; write a value after the name, such "
           "as ql_prepare \"1\")"}}},
        // Only lines that ran set anything; the line numbers count every line.
        {"ql_prepare 1\nql_prepare 1 2\n\nql_prepare \"0\"\nql_prepare 1\n",
         {{2, "is given 2 words"}, {4, "(line 1 set it before;"}, {5, "(line 4 set it before;"}}},
        {"ql_prepare on\r\n", {{1, "ql_prepare \"on\" is no number"}}},
        // Quote marks the console takes as letters, with or without blanks between.
        {"ql_prepare_sound 'misc/a.wav'",
         {{1,
           "ql_prepare_sound 'misc/a.wav' is written in single quotes, which are no quotes to "
           "the console (they become part of the value, so it is set to \"'misc/a.wav'\"; "
           "write straight double quotes: ql_prepare_sound \"misc/a.wav\")"}}},
        {"ql_prepare_hudmsg \xE2\x80\x9CRound  $rn\xE2\x80\x9D",
         {{1,
           "is written in curly quotes, which are no quotes to the console (it takes them as "
           "letters of 2 words and does not run this command, so ql_prepare_hudmsg is not set; "
           "write straight double quotes: ql_prepare_hudmsg \"Round $rn\")"}}},
        {"ql_prepare_sound \xE2\x80\x98misc/a.wav\xE2\x80\x99", {{1, "in curly quotes"}}},
        {"ql_prepare_hudmsg \"'Round' $rn\"\nql_prepare_sound 'misc/a.wav", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cfg);
        // CheckCfg reads from a stream, so a text in memory can stand where a cfg file would.
        std::istringstream cfg(c.cfg);
        const std::vector<host::CfgFinding> findings = host::CheckCfg(cfg, variables);
        // Ends the test on a wrong count, because the loop indexes both lists together. Findings
        // must come in the order of the commands, also when several share a line.
        ASSERT_EQ(findings.size(), c.findings.size());
        for (size_t i = 0; i < findings.size(); ++i) {
            EXPECT_EQ(findings[i].line, c.findings[i].first);
            // The line must match exactly but the text only in part, which lets a case show just
            // the words that matter to it.
            EXPECT_NE(findings[i].text.find(c.findings[i].second), std::string::npos)
                << findings[i].text;
        }
    }
}

// A suggestion is useful only when it is probably right, so the cases probe both limits: how many
// edits a typed name may be away, and how many equally near names may be offered.
TEST(NearestNames, SuggestsOnlyWhatIsNearAndUnambiguous) {
    // The list is built for ties: ql_a_b and ql_a_c differ in one letter, and the three streak
    // messages differ only in their number.
    const std::vector<std::string> names = {"ql_headshot",
                                            "ql_headshot_sound",
                                            "ql_prepare",
                                            "ql_hudmsg_red",
                                            "ql_hudmsg_green",
                                            "ql_a_b",
                                            "ql_a_c",
                                            "ql_multikill_3_hudmsg",
                                            "ql_multikill_5_hudmsg",
                                            "ql_multikill_6_hudmsg"};
    // ql_a_d is one edit from two names, and both are offered. ql_multikill_4_hudmsg is one edit
    // from three, those with 3, 5 and 6, so nothing is. ql_hdsht lacks three letters of
    // ql_headshot and is too far off for a short name, while ql_mulitkil_3_hudmsgs also needs
    // three edits (a swap, a missing l and an extra s) but is long enough to be matched.
    const struct {
        const char* typed;
        std::vector<std::string> suggested;
    } cases[] = {
        {"ql_headshot_sond", {"ql_headshot_sound"}},
        {"QL_HEADSHOT_SOUNDS", {"ql_headshot_sound"}},
        {"ql_haedshot", {"ql_headshot"}},                      // two neighbours swapped: one edit
        {"ql_hedshto", {"ql_headshot"}},                       // two edits
        {"ql_hdsht", {}},                                      // three edits in a short name
        {"ql_mulitkil_3_hudmsgs", {"ql_multikill_3_hudmsg"}},  // three, in a long name
        {"ql_a_d", {"ql_a_b", "ql_a_c"}},                      // two equally near
        {"ql_multikill_4_hudmsg", {}},                         // more than two equally near
        {"sv_cheats", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The order counts in this comparison: two names that tie are expected in the order they
        // have in names.
        EXPECT_EQ(host::NearestNames(c.typed, names), c.suggested);
    }
}

}  // namespace
