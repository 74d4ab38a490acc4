// Fuzz target: the log line reader. Any line reads within its bounds and by the grammar's
// invariants; a kill line built from parts reads back as exactly those parts.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/server/log/log_line.h"

namespace {

using host::LogAction;
using host::LogLine;
using host::LogLineShape;
using host::LogPlayer;

// The prefix is 25 bytes long, with the time "20:15:03" at bytes 15 to 22, where CheckInvariants
// looks for it.
const std::string kPrefix = "L 12/21/2026 - 20:15:03: ";

[[noreturn]] void Broken(const char* rule, const std::string& line) {
    std::fprintf(stderr, "log line reader: %s\nline: %s\n", rule, line.c_str());
    std::abort();
}

void Expect(bool holds, const char* rule, const std::string& line) {
    if (!holds) Broken(rule, line);
}

// Compares addresses, not contents: the reader must hand back views into the very string it was
// given, so that string has to outlive them. An empty part passes at once because it may point
// nowhere.
bool Inside(std::string_view part, const std::string& line) {
    return part.empty() ||
           (part.data() >= line.data() && part.data() + part.size() <= line.data() + line.size());
}

bool HasAngle(std::string_view text) { return text.find_first_of("<>") != std::string_view::npos; }

// What every reading of any line keeps to.
void CheckInvariants(const std::string& text) {
    const LogLine line = host::ReadLogLine(text);
    if (line.shape != LogLineShape::kLogLine) {
        Expect(!line.kind && line.action == LogAction::kNone && line.player_count == 0 &&
                   !line.engine_line,
               "a line that does not read does nothing", text);
        // "L 1" must be kUnparsed when it is no log line, while "L x" or "hello" may have another
        // shape. The size test comes before text[2] so that a short text is not indexed past its
        // end.
        Expect(line.shape == LogLineShape::kUnparsed || text.compare(0, 2, "L ") != 0 ||
                   text.size() < 3 || text[2] < '0' || text[2] > '9',
               "a line of \"L \" and a digit is a log line or one that does not read", text);
        return;
    }
    Expect(text.compare(0, 2, "L ") == 0 && line.kind, "a log line has its prefix and a kind",
           text);
    // substr throws when the text is shorter than 15 bytes, so a text that short accepted as a log
    // line stops the run here as well.
    Expect(line.time == std::string_view(text).substr(15, 8), "the time is the prefix's", text);
    Expect(line.player_count >= 0 && line.player_count <= LogLine::kMostPlayers,
           "at most kMostPlayers players", text);
    Expect(Inside(line.text, text), "the text lies in the line", text);
    for (int i = 0; i < line.player_count; ++i) {
        const LogPlayer& player = line.players[i];
        Expect(
            Inside(player.name, text) && Inside(player.authid, text) && Inside(player.team, text),
            "a player's fields lie in the line", text);
        Expect(player.userid >= 0, "a user id is a number of digits", text);
        Expect(!HasAngle(player.authid) && !HasAngle(player.team),
               "AUTHID and TEAM hold no angle bracket", text);
    }
    switch (line.action) {
        case LogAction::kKill:
            Expect(line.player_count == 2 && line.engine_line, "a kill names two players", text);
            break;
        case LogAction::kSuicide:
        case LogAction::kDisconnect:
        case LogAction::kRename:
        case LogAction::kConnect:
            Expect(line.player_count == 1 && line.engine_line, "one player's own line", text);
            break;
        default:
            Expect(!line.headshot, "only a kill is a headshot", text);
            break;
    }
    // The copy has its own buffer, so the second reading's text lies elsewhere and == compares
    // characters. An answer that hung on the address or on something kept from the first reading
    // would show here.
    const std::string copy = text;
    const LogLine again = host::ReadLogLine(copy);
    Expect(again.action == line.action && again.player_count == line.player_count &&
               again.text == line.text && again.kind == line.kind,
           "the same line reads the same", text);
}

// Bytes of a part: any but those the part cannot hold.
std::string Part(FuzzedDataProvider& input, size_t most, const char* refused) {
    std::string part = input.ConsumeRandomLengthString(most);
    std::string kept;
    for (char c : part) {
        // The length leaves out the terminator of refused, so the zero byte needs its own test.
        // Refused bytes are dropped, not replaced: with "<>" refused, "a<b" gives "ab".
        if (!std::char_traits<char>::find(refused, std::char_traits<char>::length(refused), c) &&
            c != '\0') {
            kept += c;
        }
    }
    return kept;
}

struct Token {
    std::string name;
    int userid;
    std::string authid;
    std::string team;
};

Token TokenParts(FuzzedDataProvider& input) {
    Token token;
    // A name holds anything but a quote (a quote may make another split the longest).
    token.name = Part(input, 40, "\"\n");
    token.userid = input.ConsumeIntegralInRange<int>(0, 2147483647);
    // AUTHID and TEAM hold no angle brackets, so the last three groups of a token are its fields.
    // The name may hold some: "a<1><b><c>" with user id 7 must read back whole, not as "a" with
    // user id 1.
    token.authid = Part(input, 20, "<>\"\n");
    token.team = Part(input, 12, "<>\"\n");
    return token;
}

// Padding stops at ten digits, however many zeros are asked for: 42 with 3 zeros is written 00042,
// with 9 it becomes 0000000042, and 2147483647 gets none. The reader must give the same number
// each time.
std::string Written(const Token& token, int zeros) {
    std::string userid = std::to_string(token.userid);
    while (zeros-- > 0 && userid.size() < 10) userid.insert(0, "0");
    return "\"" + token.name + "<" + userid + "><" + token.authid + "><" + token.team + ">\"";
}

std::string Position(FuzzedDataProvider& input) {
    if (!input.ConsumeBool()) return "";
    return " [" + std::to_string(input.ConsumeIntegral<short>()) + " " +
           std::to_string(input.ConsumeIntegral<short>()) + " 0]";
}

void Same(const LogPlayer& read, const Token& built, const std::string& line) {
    Expect(read.name == built.name && read.userid == built.userid && read.authid == built.authid &&
               read.team == built.team,
           "a token reads back as its parts", line);
}

void CheckBuiltKill(FuzzedDataProvider& input) {
    const Token killer = TokenParts(input);
    const Token victim = TokenParts(input);
    const std::string weapon = Part(input, 20, "\"\n");
    const bool headshot = input.ConsumeBool();
    std::string line = kPrefix + Written(killer, input.ConsumeIntegralInRange(0, 9)) +
                       Position(input) + " killed " +
                       Written(victim, input.ConsumeIntegralInRange(0, 9)) + Position(input) +
                       " with \"" + weapon + "\"";
    if (input.ConsumeBool()) line += " (attacker_position \"1 2 3\")";
    // Either spelling must read as a headshot. The attacker position before it and the penetrated
    // mark after it must not change that answer.
    if (headshot) line += input.ConsumeBool() ? " (headshot)" : " (customkill \"headshot\")";
    if (input.ConsumeBool()) line += " (penetrated)";
    const LogLine read = host::ReadLogLine(line);
    Expect(read.shape == LogLineShape::kLogLine && read.action == LogAction::kKill,
           "a kill built from parts reads as a kill", line);
    Same(read.players[0], killer, line);
    Same(read.players[1], victim, line);
    Expect(read.text == weapon && read.headshot == headshot, "the weapon and headshot read back",
           line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // FuzzedDataProvider takes numbers from the end of the data and strings from the front, so the
    // last byte picks the case: 4 gives 4 % 3 = 1. With no data the pick is 0, a kill with empty
    // names and user ids 0.
    switch (input.ConsumeIntegralInRange(0, 2)) {
        case 0:
            CheckBuiltKill(input);
            break;
        case 1:
            // The prefix is supplied so that the bytes reach what the reader does after it; the
            // last case leaves the prefix to the input too.
            CheckInvariants(kPrefix + input.ConsumeRemainingBytesAsString());
            break;
        default:
            CheckInvariants(input.ConsumeRemainingBytesAsString());
            break;
    }
    return 0;
}
