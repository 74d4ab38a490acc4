// The shared fuzz harness: engine, match building and the checks on what clients receive.
#include "fuzz/fuzz_harness.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <vector>

namespace fuzz {

namespace {

// The variables whose value a client may be asked to play.
const char* const kSoundVariables[] = {
    "ql_headshot_sound", "ql_firstblood_sound", "ql_prepare_sound", "ql_multikill_3",
    "ql_multikill_5",    "ql_multikill_6",      "ql_multikill_7",   "ql_multikill_8",
    "ql_multikill_9",    "ql_multikill_10",     "ql_multikill_11",  "ql_multikill_12",
    "ql_multikill_13",   "ql_multikill_14",
};

// The title buffer holds 128 bytes, its terminating zero included.
const size_t kLongestTitle = 127;
const char kTitlePrefix[] = "[QL] ";

// Pieces that hostile texts are often made of.
const char* const kFragments[] = {
    "$kn",
    "$vn",
    "$mk",
    "$rn",
    "$",
    "k",
    "n",
    "v",
    "m",
    "r",
    "%s",
    "%n",
    "%x",
    "%",
    "\"",
    ";",
    "\n",
    "\\",
    " ",
    "\xc3\xa9",
    "\xe2\x82\xac",
    "\xf0\x9f\x92\x80",
    "\xc3",
    "\xff",
};

int ConsumeUserId(FuzzedDataProvider& input, const std::vector<int>& known) {
    switch (input.ConsumeIntegralInRange(0, 5)) {
        case 0:
        case 1:
            if (!known.empty()) {
                return known[input.ConsumeIntegralInRange<size_t>(0, known.size() - 1)];
            }
            return input.ConsumeIntegralInRange(0, 70);
        case 2:
            return input.ConsumeIntegralInRange(0, 70);
        case 3:
            return input.PickValueInArray({0, -1, 65, 66, 255, 65535, INT_MAX, INT_MIN});
        default:
            return input.ConsumeIntegral<int>();
    }
}

// The text of an event value: an id as the engine writes it, or anything else.
std::string ConsumeValueText(FuzzedDataProvider& input, const std::vector<int>& known) {
    switch (input.ConsumeIntegralInRange(0, 4)) {
        case 0:
        case 1:
            return std::to_string(ConsumeUserId(input, known));
        case 2:
            return input.PickValueInArray<std::string>({"", "1", "0", "-1", "99999999999999999999",
                                                        "-2147483649", "  7", "0x10", "1e9", "abc",
                                                        "3abc"});
        default:
            return ConsumeHostileText(input, 64);
    }
}

std::string ConsumeEventName(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 7)) {
        case 0:
        case 1:
        case 2:
            return "player_death";
        case 3:
            return "Round_Start";
        case 4:
            return input.PickValueInArray<std::string>(
                {"round_start", "ROUND_START", "PLAYER_DEATH", "Player_Death", "player_deat",
                 "player_death ", "Round_Start_", ""});
        default:
            return input.ConsumeRandomLengthString(32);
    }
}

// A key holding a value, or sub-keys nested up to depth levels further.
KeyValues* ConsumeKey(FuzzedDataProvider& input, const std::vector<int>& known, int depth) {
    KeyValues* key = new KeyValues(input.ConsumeRandomLengthString(16).c_str());
    switch (input.ConsumeIntegralInRange(0, 5)) {
        case 0:
        case 1:
        case 2:
            key->SetString(nullptr, ConsumeValueText(input, known).c_str());
            break;
        case 3:
            key->SetInt(nullptr, ConsumeUserId(input, known));
            break;
        case 4:
            break;  // a key with neither value nor sub-keys
        default:
            if (depth > 0) {
                const int children = input.ConsumeIntegralInRange(0, 3);
                for (int i = 0; i < children; ++i) {
                    key->AddSubKey(ConsumeKey(input, known, depth - 1));
                }
            }
            break;
    }
    return key;
}

// Mostly a player of the match, so that streaks build up.
int ConsumePlayerId(FuzzedDataProvider& input, const std::vector<int>& known) {
    if (known.empty() || input.ConsumeIntegralInRange(0, 7) == 0) {
        return ConsumeUserId(input, known);
    }
    return known[input.ConsumeIntegralInRange<size_t>(0, known.size() - 1)];
}

// A death as the engine writes it: victim, attacker, weapon, headshot flag.
KeyValues* ConsumeWellFormedDeath(FuzzedDataProvider& input, const std::vector<int>& known) {
    const std::string victim = std::to_string(ConsumePlayerId(input, known));
    const std::string killer = std::to_string(ConsumePlayerId(input, known));
    const std::string headshot = input.ConsumeBool() ? "1" : "0";
    return standin::MakeEvent(
        "player_death",
        {{"userid", victim}, {"attacker", killer}, {"weapon", "ak47"}, {"headshot", headshot}});
}

KeyValues* ConsumeEvent(FuzzedDataProvider& input, const std::vector<int>& known) {
    if (input.ConsumeIntegralInRange(0, 2) == 0) return ConsumeWellFormedDeath(input, known);
    KeyValues* event = new KeyValues(ConsumeEventName(input).c_str());
    const int keys = input.ConsumeIntegralInRange(0, 10);
    for (int i = 0; i < keys; ++i) event->AddSubKey(ConsumeKey(input, known, 3));
    return event;
}

struct Player {
    int slot;
    int userid;
};

}  // namespace

void Fail(const std::string& why) {
    std::fprintf(stderr, "fuzz finding: %s\n", why.c_str());
    std::abort();
}

std::string Shown(const std::string& text) {
    const size_t kLongest = 300;
    std::string shown = "[";
    for (unsigned char c : text.substr(0, kLongest)) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        }
    }
    return shown +
           (text.size() > kLongest ? "...](" + std::to_string(text.size()) + " bytes)" : "]");
}

// What the engine did for the current input; the engine itself keeps nothing.
std::vector<standin::Happening>& Happened() {
    static std::vector<standin::Happening> happened;
    return happened;
}

standin::StandInEngine& Engine() {
    // Lives for the whole process: the plug-in is loaded once, not per input.
    static standin::StandInEngine* engine = [] {
        auto* made = new standin::StandInEngine();
        made->SetObserver(
            [](const standin::Happening& happening) { Happened().push_back(happening); });
        if (!made->LoadPlugin(standin::BuiltPluginPath()))
            Fail("cannot load the plug-in: " + made->LoadError());
        Happened().clear();
        return made;
    }();
    return *engine;
}

CQuellorPlugin& Plugin() { return *static_cast<CQuellorPlugin*>(Engine().Plugin()); }

std::string ConsumeHostileText(FuzzedDataProvider& input, size_t max_length) {
    std::string text;
    const int pieces = input.ConsumeIntegralInRange(0, 24);
    for (int i = 0; i < pieces && text.size() < max_length; ++i) {
        switch (input.ConsumeIntegralInRange(0, 3)) {
            case 0:
            case 1:
                text += input.PickValueInArray(kFragments);
                break;
            case 2: {
                // Long texts from short inputs: a fragment many times over.
                const std::string fragment = input.PickValueInArray(kFragments);
                const int times = input.ConsumeIntegralInRange(1, 300);
                for (int n = 0; n < times && text.size() < max_length; ++n) text += fragment;
                break;
            }
            default:
                text += input.ConsumeRandomLengthString(max_length - text.size());
                break;
        }
    }
    if (text.size() > max_length) text.resize(max_length);
    return text;
}

void CheckWhatClientsReceived() {
    standin::StandInEngine& engine = Engine();
    if (Happened().empty()) return;
    // The plug-in stays loaded, so its variable objects do too.
    static const std::vector<ConVar*> sound_variables = [&engine] {
        std::vector<ConVar*> found;
        for (const char* name : kSoundVariables) {
            ConVar* variable = engine.FindVar(name);
            if (!variable) Fail(std::string("sound variable not registered: ") + name);
            found.push_back(variable);
        }
        return found;
    }();
    std::set<std::string> commands;
    for (ConVar* variable : sound_variables) {
        commands.insert(std::string("play \"") + variable->GetString() + "\"");
    }

    auto check_recipient = [&engine](int slot, const char* what) {
        standin::PlayerRecord* record = slot < 0 ? nullptr : engine.Record(slot);
        if (!record || !record->IsConnected()) {
            Fail(std::string(what) + " sent to slot " + std::to_string(slot) +
                 ", which holds no connected player");
        }
    };

    // Each announcement reaches the same clients with its sound and then its message, and
    // first blood has a sound alone, so messages never outnumber the sounds before them.
    size_t commands_so_far = 0;
    size_t messages_so_far = 0;
    for (const standin::Happening& happening : Happened()) {
        if (const auto* command = std::get_if<standin::ClientCommandReceived>(&happening)) {
            ++commands_so_far;
            if (!commands.count(command->text)) {
                Fail("client command is no play of a sound variable: " + Shown(command->text));
            }
            check_recipient(command->slot, "client command");
        } else if (const auto* hud = std::get_if<standin::HudReceived>(&happening)) {
            if (++messages_so_far > commands_so_far) Fail("a HUD message came before its sound");
            check_recipient(hud->slot, "HUD message");
            if (hud->name != "menu" || hud->kind != 0 || !hud->sent_by_plugin) {
                Fail("HUD record is not a menu of kind 0 sent by the plug-in");
            }
            const standin::HudKey* title = hud->Key("title");
            if (!title || title->type != KeyValues::TYPE_STRING) Fail("HUD record without title");
            if (title->text.compare(0, sizeof kTitlePrefix - 1, kTitlePrefix) != 0) {
                Fail("HUD title without the prefix: " + Shown(title->text));
            }
            if (title->text.size() > kLongestTitle) {
                Fail("HUD title of " + std::to_string(title->text.size()) + " bytes");
            }
        }
    }
    Happened().clear();
}

void ForgetEarlierInputs() {
    standin::StandInEngine& engine = Engine();
    for (ConCommandBase* base : engine.Registered()) {
        if (!base->IsCommand()) {
            ConVar* variable = static_cast<ConVar*>(base);
            variable->SetValue(variable->GetDefault());
        }
    }
    engine.ChangeLevel("de_reset", 255);
    // No player is connected, so this first blood, if pending, is heard by nobody.
    engine.FireEvent("player_death", {{"userid", "0"}});
    Happened().clear();
}

void PlayMatch(FuzzedDataProvider& input) {
    standin::StandInEngine& engine = Engine();
    engine.ChangeLevel("de_fuzz", input.PickValueInArray({-1, 0, 1, 2, 8, 16, 64, 65, 66, 255}));

    std::vector<Player> players;
    std::vector<int> known_ids;
    auto connect_someone = [&] {
        // Slots 0 and beyond the client count are no client slots: the plug-in must not
        // reach them, so their players never hear anything.
        const int slot = input.ConsumeIntegralInRange(0, std::max(engine.MaxClients(), 0) + 1);
        const int userid = ConsumeUserId(input, known_ids);
        engine.Connect(slot, userid, ConsumeHostileText(input, 5000));
        switch (input.ConsumeIntegralInRange(0, 7)) {
            case 0:
                engine.Disconnect(slot);
                break;
            case 1:
                engine.RemoveRecord(slot);
                break;
            default:
                break;
        }
        players.push_back({slot, userid});
        known_ids.push_back(userid);
    };
    const int first_players = input.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < first_players; ++i) connect_someone();

    for (int round = 0; round < 200 && input.remaining_bytes() > 0; ++round) {
        switch (input.ConsumeIntegralInRange(0, 15)) {
            case 0:
                connect_someone();
                break;
            case 1:
                if (!players.empty()) {
                    const Player& player =
                        players[input.ConsumeIntegralInRange<size_t>(0, players.size() - 1)];
                    engine.Rename(player.slot, ConsumeHostileText(input, 5000));
                }
                break;
            case 2:
                engine.ChangeLevel("de_fuzz", input.ConsumeIntegralInRange(-1, 255));
                break;
            case 3:
                engine.FireEvent(static_cast<KeyValues*>(nullptr));
                break;
            default: {
                KeyValues* event = ConsumeEvent(input, known_ids);
                engine.FireEvent(event);
                event->deleteThis();
                break;
            }
        }
        CheckWhatClientsReceived();
    }

    for (const Player& player : players) engine.RemoveRecord(player.slot);
}

}  // namespace fuzz
