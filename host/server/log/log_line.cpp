// The grammar of a server log line, read without regular expressions: a line of 64 KiB of
// quotes and angle brackets is read in time proportional to its length.
#include "host/server/log/log_line.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace host {

namespace {

using View = std::string_view;
constexpr size_t kNone = View::npos;

// "d" stands for a digit; everything else is as written.
constexpr View kPrefixPattern = "L dd/dd/dddd - dd:dd:dd: ";
constexpr size_t kTimeAt = 15;
constexpr size_t kTimeLength = 8;
// A position " [x y z]" is a few numbers; anything longer is no position.
constexpr size_t kMostPositionBytes = 128;
constexpr size_t kMostUseridDigits = 10;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWith(View text, size_t at, View start) {
    return at <= text.size() && text.substr(at, start.size()) == start;
}

bool EndsWith(View text, size_t end, View tail) {
    return end >= tail.size() && text.substr(end - tail.size(), tail.size()) == tail;
}

bool HasPrefix(View line) {
    if (line.size() < kPrefixPattern.size()) return false;
    for (size_t i = 0; i < kPrefixPattern.size(); ++i) {
        const char expected = kPrefixPattern[i];
        if (expected == 'd' ? !IsDigit(line[i]) : line[i] != expected) return false;
    }
    return true;
}

// The right end of a player token: "<UID><AUTHID><TEAM>" and the closing quote.
struct TokenTail {
    size_t uid_open = 0;  // the "<" before UID, where NAME ends
    int userid = 0;
    View authid;
    View team;
};

// Reads "<UID><AUTHID>" whose last ">" is at authid_close: *uid_open is the "<" before UID.
bool ReadIdFields(View s, size_t authid_close, size_t* uid_open, int* userid, View* authid) {
    if (authid_close < 2 || s[authid_close] != '>') return false;
    const size_t authid_open = s.find_last_of("<>", authid_close - 1);
    if (authid_open == kNone || authid_open < 2 || s[authid_open] != '<' ||
        s[authid_open - 1] != '>') {
        return false;
    }
    const size_t digits_end = authid_open - 1;
    size_t digits_begin = digits_end;
    while (digits_begin > 0 && IsDigit(s[digits_begin - 1]) &&
           digits_end - digits_begin < kMostUseridDigits) {
        --digits_begin;
    }
    if (digits_begin == digits_end || digits_begin == 0 || s[digits_begin - 1] != '<') return false;
    long long number = 0;
    for (size_t i = digits_begin; i < digits_end; ++i) number = number * 10 + (s[i] - '0');
    if (number > INT_MAX) return false;
    *uid_open = digits_begin - 1;
    *userid = static_cast<int>(number);
    *authid = s.substr(authid_open + 1, authid_close - authid_open - 1);
    return true;
}

// Reads the token tail whose closing quote is at close.
bool ReadTokenTail(View s, size_t close, TokenTail* tail) {
    if (close < 2 || close >= s.size() || s[close] != '"' || s[close - 1] != '>') return false;
    const size_t team_open = s.find_last_of("<>", close - 2);
    if (team_open == kNone || team_open < 2 || s[team_open] != '<' || s[team_open - 1] != '>') {
        return false;
    }
    if (!ReadIdFields(s, team_open - 1, &tail->uid_open, &tail->userid, &tail->authid)) {
        return false;
    }
    tail->team = s.substr(team_open + 1, close - 1 - team_open - 1);
    return true;
}

// The player whose token opens with the quote at open and closes with the one at close.
bool ReadToken(View s, size_t open, size_t close, LogPlayer* player) {
    TokenTail tail;
    if (open >= s.size() || s[open] != '"' || !ReadTokenTail(s, close, &tail) ||
        tail.uid_open < open + 1) {
        return false;
    }
    player->name = s.substr(open + 1, tail.uid_open - open - 1);
    player->userid = tail.userid;
    player->authid = tail.authid;
    player->team = tail.team;
    return true;
}

// Past a position " [x y z]" that starts at at, or at itself when there is none.
size_t SkipPosition(View s, size_t at) {
    if (!StartsWith(s, at, " [")) return at;
    const size_t close = s.find_first_of("[]\"", at + 2);
    if (close == kNone || s[close] != ']' || close - at > kMostPositionBytes) return at;
    return close + 1;
}

// The start of a position " [x y z]" that ends at end, or end itself when there is none.
size_t PositionBefore(View s, size_t end) {
    if (end < 3 || s[end - 1] != ']') return end;
    const size_t open = s.find_last_of("[]\"", end - 2);
    if (open == kNone || s[open] != '[' || open == 0 || s[open - 1] != ' ' ||
        end - open > kMostPositionBytes) {
        return end;
    }
    return open - 1;
}

bool IsWordByte(char c) { return c != ' ' && c != '(' && c != ')' && c != '"'; }

// One item of a property group: a word, or a key and its quoted value.
struct PropertyItem {
    View word;
    View value;
    bool has_value = false;
};

// Reads the item that ends at end, backwards; its start, or kNone when none ends there.
size_t ItemStart(View s, size_t end, PropertyItem* item) {
    size_t word_end = end;
    if (end >= 2 && s[end - 1] == '"') {
        const size_t value_open = s.rfind('"', end - 2);
        if (value_open == kNone || value_open < 2 || s[value_open - 1] != ' ') return kNone;
        item->value = s.substr(value_open + 1, end - 1 - value_open - 1);
        item->has_value = true;
        word_end = value_open - 1;
    }
    size_t word_begin = word_end;
    while (word_begin > 0 && IsWordByte(s[word_begin - 1])) --word_begin;
    if (word_begin == word_end) return kNone;
    item->word = s.substr(word_begin, word_end - word_begin);
    return word_begin;
}

// The start (its blank) of the property group " (item item ...)" that ends at end, or kNone.
// *headshot is set when the group is (headshot) or (customkill "headshot"); a group of several
// words, such as (headshot penetrated), is none of these.
size_t GroupStart(View s, size_t end, bool* headshot) {
    if (end < 4 || s[end - 1] != ')') return kNone;
    size_t at = end - 1;
    for (int items = 1;; ++items) {
        PropertyItem item;
        const size_t begin = ItemStart(s, at, &item);
        if (begin == kNone || begin < 2) return kNone;
        if (s[begin - 1] == '(') {
            if (s[begin - 2] != ' ') return kNone;
            if (items == 1 &&
                ((!item.has_value && item.word == "headshot") ||
                 (item.has_value && item.word == "customkill" && item.value == "headshot"))) {
                *headshot = true;
            }
            return begin - 2;
        }
        if (s[begin - 1] != ' ') return kNone;
        at = begin - 1;
    }
}

// The start of the property groups that end the line at end; end when there are none.
size_t PropertiesStart(View s, size_t end, bool* headshot) {
    for (;;) {
        bool group_headshot = false;
        const size_t start = GroupStart(s, end, &group_headshot);
        if (start == kNone) return end;
        *headshot = *headshot || group_headshot;
        end = start;
    }
}

// A line that ends ` with "W"` and properties: where " with" starts, the weapon, headshot.
struct WeaponEnd {
    size_t with_at = kNone;
    View weapon;
    bool headshot = false;
};

WeaponEnd ReadWeaponEnd(View s) {
    WeaponEnd end;
    const size_t properties = PropertiesStart(s, s.size(), &end.headshot);
    if (properties < 2 || s[properties - 1] != '"') return end;
    const size_t weapon_open = s.rfind('"', properties - 2);
    constexpr View kWith = " with ";
    if (weapon_open == kNone || !EndsWith(s, weapon_open, kWith)) return end;
    end.weapon = s.substr(weapon_open + 1, properties - 1 - weapon_open - 1);
    end.with_at = weapon_open - kWith.size();
    return end;
}

// `A killed V with "W"`: V is anchored at the line's end, then the killer's name runs to the
// rightmost ` killed "` that leaves both tokens whole.
bool ReadKill(View s, const WeaponEnd& weapon, LogLine* line) {
    const size_t victim_close = PositionBefore(s, weapon.with_at) - 1;
    TokenTail victim;
    if (!ReadTokenTail(s, victim_close, &victim)) return false;
    constexpr View kKilled = " killed \"";
    if (victim.uid_open < kKilled.size()) return false;
    for (size_t at = s.rfind(kKilled, victim.uid_open - kKilled.size()); at != kNone && at > 0;
         at = s.rfind(kKilled, at - 1)) {
        const size_t victim_open = at + kKilled.size() - 1;
        if (ReadToken(s, 0, PositionBefore(s, at) - 1, &line->players[0]) &&
            ReadToken(s, victim_open, victim_close, &line->players[1])) {
            line->player_count = 2;
            line->kind = "kill";
            line->action = LogAction::kKill;
            line->text = weapon.weapon;
            line->headshot = weapon.headshot;
            line->engine_line = true;
            return true;
        }
    }
    return false;
}

// `P committed suicide with "W"`: the whole rest of the line is the one token.
bool ReadSuicide(View s, const WeaponEnd& weapon, LogLine* line) {
    constexpr View kSuicide = " committed suicide";
    if (!EndsWith(s, weapon.with_at, kSuicide)) return false;
    if (!ReadToken(s, 0, PositionBefore(s, weapon.with_at - kSuicide.size()) - 1,
                   &line->players[0])) {
        return false;
    }
    line->player_count = 1;
    line->kind = "suicide";
    line->action = LogAction::kSuicide;
    line->text = weapon.weapon;
    line->engine_line = true;
    return true;
}

// What may follow a player verb.
enum class VerbRest { kAnything, kNothing, kNothingOrProperties, kQuotedToEnd };

struct Verb {
    View text;
    const char* kind;  // null: the line has this shape but did not read (a kill, a suicide)
    VerbRest rest;
    LogAction action;
    bool engine = false;      // the engine's own line (LogLine::engine_line)
    bool names_more = false;  // other players' tokens follow the verb
};

// In order of precedence, where a line reads as more than one of them.
const Verb kVerbs[] = {
    {" changed name to \"", "rename", VerbRest::kQuotedToEnd, LogAction::kRename, true},
    {" disconnected", "disconnect", VerbRest::kNothingOrProperties, LogAction::kDisconnect, true},
    {" entered the game", "entered", VerbRest::kNothing, LogAction::kNone, true},
    {" STEAM USERID validated", "validated", VerbRest::kNothing, LogAction::kNone, true},
    {" connected, address \"", "connected", VerbRest::kAnything, LogAction::kConnect, true},
    {" joined team \"", "team", VerbRest::kAnything, LogAction::kTeam},
    {" switched from team ", "team", VerbRest::kAnything, LogAction::kTeam},
    {" triggered \"", "triggered", VerbRest::kAnything, LogAction::kNone},
    {" say \"", "chat", VerbRest::kAnything, LogAction::kSay},
    {" say_team \"", "chat", VerbRest::kAnything, LogAction::kSayTeam},
    {" killed other \"", "kill_other", VerbRest::kAnything, LogAction::kNone},
    {" killed \"", nullptr, VerbRest::kAnything, LogAction::kNone},
    {" committed suicide", nullptr, VerbRest::kAnything, LogAction::kNone},
    {" attacked \"", "damage", VerbRest::kAnything, LogAction::kNone, false, true},
    {" assisted killing \"", "assist", VerbRest::kAnything, LogAction::kNone, false, true},
};
constexpr size_t kVerbCount = sizeof(kVerbs) / sizeof(kVerbs[0]);

bool RestFits(View s, size_t after_verb, VerbRest rest) {
    switch (rest) {
        case VerbRest::kAnything:
            return true;
        case VerbRest::kNothing:
            return after_verb == s.size();
        case VerbRest::kNothingOrProperties:
            return after_verb == s.size() || StartsWith(s, after_verb, " (");
        case VerbRest::kQuotedToEnd:
            return after_verb < s.size() && s.back() == '"';
    }
    return false;
}

// The opening quote of a token whose name ends at name_end and that is not at the line's
// start: the last quote at or after from that follows a blank or "(" (where a quoted value
// opens), or kNone.
size_t OpeningQuote(View s, size_t from, size_t name_end) {
    const size_t lowest = std::max<size_t>(from, 1);
    for (size_t at = name_end; at > lowest;) {
        --at;
        if (s[at] == '"' && (s[at - 1] == ' ' || s[at - 1] == '(')) return at;
    }
    return kNone;
}

// Adds the players whose tokens stand anywhere after from (the victim of a damage line, the
// players of a team event), left to right, while line has room for them.
void ReadTokensAfter(View s, size_t from, LogLine* line) {
    for (size_t at = s.find(">\"", from); at != kNone && line->player_count < LogLine::kMostPlayers;
         at = s.find(">\"", at + 1)) {
        TokenTail tail;
        if (!ReadTokenTail(s, at + 1, &tail)) continue;
        const size_t open = OpeningQuote(s, from, tail.uid_open);
        if (open != kNone) {
            LogPlayer& player = line->players[line->player_count++];
            player.name = s.substr(open + 1, tail.uid_open - open - 1);
            player.userid = tail.userid;
            player.authid = tail.authid;
            player.team = tail.team;
        }
        // Whether it read or not, nothing before the token is looked at again.
        from = at + 2;
    }
}

// `"P" triggered "X" against "V"`: V, anchored at the line's end when nothing but properties
// follows, else the tokens found after the action (`against "V" with "W"`).
void ReadTriggeredAgainst(View s, size_t after_verb, LogLine* line) {
    const size_t action_close = s.find('"', after_verb);
    if (action_close == kNone) return;
    constexpr View kAgainst = " against \"";
    bool ignored = false;
    const size_t close = PositionBefore(s, PropertiesStart(s, s.size(), &ignored)) - 1;
    if (StartsWith(s, action_close + 1, kAgainst) &&
        ReadToken(s, action_close + kAgainst.size(), close, &line->players[1])) {
        line->player_count = 2;
        return;
    }
    ReadTokensAfter(s, action_close + 1, line);
}

// `"P<UID><AUTHID>" switched from team <A> to <B>`: a token without its team field, as some
// games write a team switch; the name runs to the rightmost such verb.
bool ReadThreeFieldSwitch(View s, LogLine* line) {
    constexpr View kSwitch = "\" switched from team <";
    for (size_t at = s.rfind(kSwitch); at != kNone && at > 0; at = s.rfind(kSwitch, at - 1)) {
        LogPlayer& player = line->players[0];
        size_t uid_open = 0;
        if (!ReadIdFields(s, at - 1, &uid_open, &player.userid, &player.authid) || uid_open < 1) {
            continue;
        }
        player.name = s.substr(1, uid_open - 1);
        player.team = {};
        line->player_count = 1;
        line->kind = "team";
        line->action = LogAction::kTeam;
        const size_t to = s.find(" to <", at);
        const size_t close = to == kNone ? kNone : s.find('>', to + 5);
        if (close != kNone) line->text = s.substr(to + 5, close - to - 5);
        return true;
    }
    return false;
}

// A line that opens with a player's token: the verb after the rightmost token that reads,
// the verb of highest precedence where several do.
void ReadPlayerLine(View s, LogLine* line) {
    const WeaponEnd weapon = ReadWeaponEnd(s);
    if (weapon.with_at != kNone && (ReadKill(s, weapon, line) || ReadSuicide(s, weapon, line))) {
        return;
    }
    struct Found {
        LogPlayer player;
        size_t after_verb = kNone;
    } found[kVerbCount];
    // The token that gives the shortest name, for a line of no verb known here.
    LogPlayer leftmost;
    size_t after_leftmost = kNone;
    for (size_t at = s.rfind(">\""); at != kNone && at > 0; at = s.rfind(">\"", at - 1)) {
        LogPlayer player;
        if (!ReadToken(s, 0, at + 1, &player)) continue;
        const size_t after = SkipPosition(s, at + 2);
        if (after == s.size() || s[after] == ' ') {
            leftmost = player;
            after_leftmost = after;
        }
        for (size_t v = 0; v < kVerbCount; ++v) {
            if (found[v].after_verb != kNone || !StartsWith(s, after, kVerbs[v].text)) continue;
            const size_t after_verb = after + kVerbs[v].text.size();
            if (RestFits(s, after_verb, kVerbs[v].rest)) found[v] = {player, after_verb};
        }
    }
    for (size_t v = 0; v < kVerbCount; ++v) {
        if (found[v].after_verb == kNone) continue;
        const Verb& verb = kVerbs[v];
        if (!verb.kind) break;  // a kill or a suicide that does not read
        line->kind = verb.kind;
        line->action = verb.action;
        line->engine_line = verb.engine;
        line->players[0] = found[v].player;
        line->player_count = 1;
        if (verb.rest == VerbRest::kQuotedToEnd) {
            line->text = s.substr(found[v].after_verb, s.size() - 1 - found[v].after_verb);
        }
        // What was said runs to the last quote: " (dead)" may follow it.
        if (verb.action == LogAction::kSay || verb.action == LogAction::kSayTeam) {
            const size_t close = s.rfind('"');
            if (close != kNone && close >= found[v].after_verb) {
                line->text = s.substr(found[v].after_verb, close - found[v].after_verb);
            }
        }
        // The team joined: `joined team "B"`, `switched from team <A> to <B>`.
        if (verb.action == LogAction::kTeam) {
            const bool joined = s[found[v].after_verb - 1] == '"';
            const size_t open = joined ? found[v].after_verb : s.find(" to <", found[v].after_verb);
            const size_t name = joined ? open : open + 5;
            const size_t close = open == kNone ? kNone : s.find(joined ? '"' : '>', name);
            if (close != kNone) line->text = s.substr(name, close - name);
        }
        if (verb.text == " triggered \"") ReadTriggeredAgainst(s, found[v].after_verb, line);
        // The victim of `attacked "V"` and `assisted killing "V"`, from its opening quote.
        if (verb.names_more) ReadTokensAfter(s, found[v].after_verb - 1, line);
        return;
    }
    const bool broken_kill = std::any_of(std::begin(found), std::end(found),
                                         [](const Found& f) { return f.after_verb != kNone; });
    if (after_leftmost == kNone || broken_kill) {
        if (!broken_kill && ReadThreeFieldSwitch(s, line)) return;
        line->shape = LogLineShape::kUnparsed;
        return;
    }
    // A verb of no consequence here (purchased, threw, blinded ... by "P", ...): it still
    // names its players.
    line->kind = "player";
    line->players[0] = leftmost;
    line->player_count = 1;
    ReadTokensAfter(s, after_leftmost, line);
}

// The map of `Loading map "X"` (the rest of the line) or `Started map "X" (CRC "...")`.
bool ReadMap(View s, View start, bool to_end, LogLine* line) {
    const size_t open = start.size();
    const size_t close = to_end ? s.size() - 1 : s.find('"', open);
    if (close == kNone || close <= open || s[close] != '"') return false;
    line->text = s.substr(open, close - open);
    return true;
}

View SkipBlanks(View s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    return s;
}

// The first word of s (up to a blank) off s.
void SkipWord(View* s) {
    const size_t blank = s->find(' ');
    s->remove_prefix(blank == kNone ? s->size() : blank);
}

// A command run by rcon: `rcon from "ADDR": command "X"`, or `Rcon: "rcon CHALLENGE
// "PASSWORD" X" from "ADDR"`. text is X alone: the password stays in the log.
bool ReadRcon(View s, LogLine* line) {
    constexpr View kFrom = "rcon from \"";
    constexpr View kCommand = "\": command \"";
    constexpr View kOld = "Rcon: \"rcon ";
    constexpr View kOldEnd = "\" from \"";
    if (StartsWith(s, 0, kFrom)) {
        line->kind = "rcon";
        const size_t command = s.find(kCommand, kFrom.size());
        if (command == kNone || s.back() != '"' || s.size() < command + kCommand.size() + 1) {
            return true;
        }
        line->action = LogAction::kRcon;
        line->text =
            s.substr(command + kCommand.size(), s.size() - 1 - (command + kCommand.size()));
        return true;
    }
    if (!StartsWith(s, 0, kOld)) return false;
    line->kind = "rcon";
    const size_t end = s.rfind(kOldEnd);
    if (end == kNone || end < kOld.size()) return true;
    View rest = SkipBlanks(s.substr(kOld.size(), end - kOld.size()));
    SkipWord(&rest);  // the challenge
    rest = SkipBlanks(rest);
    if (!rest.empty() && rest.front() == '"') {
        const size_t close = rest.find('"', 1);
        rest.remove_prefix(close == kNone ? rest.size() : close + 1);
    } else {
        SkipWord(&rest);
    }
    line->action = LogAction::kRcon;
    line->text = SkipBlanks(rest);
    return true;
}

// A line that opens with a word of the server's: maps, world and team events, the log file,
// cvars, rcon, the server's own chat.
void ReadServerLine(View s, LogLine* line) {
    struct Shape {
        View start;
        const char* kind;
    };
    static const Shape kSkipped[] = {
        {"World triggered \"", "world"}, {"Team \"", "team_event"}, {"Log file ", "log_file"},
        {"Server cvar", "cvar"},         {"server cvars ", "cvar"}, {"server_cvar: ", "cvar"},
        {"Bad Rcon: ", "rcon"},          {"Server say \"", "chat"},
    };
    constexpr View kLoading = "Loading map \"";
    constexpr View kStarted = "Started map \"";
    constexpr View kRoundStart = "World triggered \"Round_Start\"";
    if (StartsWith(s, 0, kLoading) || StartsWith(s, 0, kStarted)) {
        const bool loading = StartsWith(s, 0, kLoading);
        if (!ReadMap(s, loading ? kLoading : kStarted, loading, line)) {
            line->shape = LogLineShape::kUnparsed;
            return;
        }
        line->kind = "map";
        line->action = loading ? LogAction::kLoadingMap : LogAction::kStartedMap;
        return;
    }
    if (StartsWith(s, 0, kRoundStart) &&
        RestFits(s, kRoundStart.size(), VerbRest::kNothingOrProperties)) {
        line->kind = "round_start";
        line->action = LogAction::kRoundStart;
        return;
    }
    for (const Shape& shape : kSkipped) {
        if (StartsWith(s, 0, shape.start)) {
            line->kind = shape.kind;
            // A world or team event may name players: (player1 "P") ...
            if (shape.start == kSkipped[0].start || shape.start == kSkipped[1].start) {
                ReadTokensAfter(s, shape.start.size() - 1, line);
            }
            return;
        }
    }
    if (!s.empty() && s[0] == '"') {
        ReadPlayerLine(s, line);
        // A cvar the server echoes, "name" = "value", where no player line reads (a player
        // named `a" = "b` is a player).
        const size_t name_close = s.find('"', 1);
        if (line->shape == LogLineShape::kUnparsed && name_close != kNone &&
            StartsWith(s, name_close, "\" = \"")) {
            const std::string_view time = line->time;
            *line = LogLine();
            line->shape = LogLineShape::kLogLine;
            line->time = time;
            line->kind = "cvar";
        }
        return;
    }
    if (ReadRcon(s, line)) return;
    line->kind = "other";
}

}  // namespace

LogLine ReadLogLine(View text) {
    LogLine line;
    if (!HasPrefix(text)) {
        // "L " and a digit: a log line whose prefix is damaged or cut short.
        if (text.size() >= 3 && text[0] == 'L' && text[1] == ' ' && IsDigit(text[2])) {
            line.shape = LogLineShape::kUnparsed;
        }
        return line;
    }
    line.shape = LogLineShape::kLogLine;
    line.time = text.substr(kTimeAt, kTimeLength);
    View body = text.substr(kPrefixPattern.size());
    // Blanks after the last quote or parenthesis end no shape.
    while (!body.empty() && (body.back() == ' ' || body.back() == '\t' || body.back() == '\r')) {
        body.remove_suffix(1);
    }
    ReadServerLine(body, &line);
    if (line.shape != LogLineShape::kLogLine) {
        line.kind = nullptr;
        line.action = LogAction::kNone;
        line.player_count = 0;
        line.engine_line = false;
    }
    return line;
}

}  // namespace host
