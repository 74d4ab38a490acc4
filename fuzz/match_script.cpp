// The script player: each step done to the stand-in engine and told to the reference model,
// then what the engine saw compared with what the model predicted.
#include "fuzz/match_script.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/vstdlib/random.h"
#include "fuzz/fuzz_harness.h"
#include "fuzz/happening_lines.h"
#include "fuzz/plugin_image.h"
#include "fuzz/reference_announcer.h"
#include "fuzz/reference_variables.h"
#include "host/standin/standin_engine.h"

namespace fuzz {

namespace {

const int kMostSteps = 32;
const size_t kLongestName = 5000;

// Interfaces a reload may withhold.
const char* const kWithholdable[] = {
    "PlayerInfoManager001",    "VEngineServer021",     "GAMEEVENTSMANAGER001", "VFileSystem012",
    "ISERVERPLUGINHELPERS001", "EngineTraceServer003", "VEngineRandom001",     "VEngineCvar002",
};

// Values with a meaning somewhere, or that had one in another system.
const char* const kTelling[] = {
    "",    "0",      "1",    "-1",   "-5",  "2.9", "abc",    "-2147483649",  "99999999999",
    "300", " 12abc", "0x1F", "1e10", "nan", "inf", "%s%n%x", "$kn$vn$mk$rn", "play \"x\"; quit",
};

// Event and key names come from small sets: the announcer reads names of events only, and
// the engine's symbol table keeps every name it ever saw for the whole process.
const char* const kEventNames[] = {
    "player_death", "Round_Start", "round_start",        "ROUND_START",  "PLAYER_DEATH",
    "Player_Death", "player_deat", "player_death ",      "Round_Start_", "",
    "player_hurt",  "round_end",   "R\xc3\x96und_Start",
};
const char* const kKeyNames[] = {"userid", "attacker",  "weapon", "headshot",
                                 "",       "dominated", "x",      "USERID"};

std::string UpToZero(const std::string& text) { return text.substr(0, std::strlen(text.c_str())); }

int ConsumeUserId(FuzzedDataProvider& input, const std::vector<int>& known) {
    switch (input.ConsumeIntegralInRange(0, 5)) {
        case 0:
        case 1:
        case 2:
            if (!known.empty()) {
                return known[input.ConsumeIntegralInRange<size_t>(0, known.size() - 1)];
            }
            return input.ConsumeIntegralInRange(0, 70);
        case 3:
            return input.ConsumeIntegralInRange(0, 70);
        case 4:
            return input.PickValueInArray({0, -1, 65, 66, 255, 65535, INT_MAX, INT_MIN});
        default:
            return input.ConsumeIntegral<int>();
    }
}

// A key of an event record as the reference sees it, and the record's own key.
struct BuiltKey {
    reference::EventKey reference;
    KeyValues* key;
};

KeyValues* ConsumeNestedKey(FuzzedDataProvider& input, int depth);

BuiltKey ConsumeKey(FuzzedDataProvider& input, const std::vector<int>& known) {
    KeyValues* key = new KeyValues(input.PickValueInArray(kKeyNames));
    reference::EventKey seen{reference::EventKey::kNothing, "", 0};
    switch (input.ConsumeIntegralInRange(0, 7)) {
        case 0:
        case 1:
        case 2: {
            seen.kind = reference::EventKey::kText;
            seen.text = std::to_string(ConsumeUserId(input, known));
            break;
        }
        case 3:
            seen.kind = reference::EventKey::kText;
            seen.text = input.PickValueInArray<std::string>({"", "1", "0", "-1",
                                                             "99999999999999999999", "-2147483649",
                                                             "  7", "0x10", "1e9", "abc", "3abc"});
            break;
        case 4:
            seen.kind = reference::EventKey::kText;
            seen.text = UpToZero(ConsumeHostileText(input, 64));
            break;
        case 5:
            seen.kind = reference::EventKey::kNumber;
            seen.number = ConsumeUserId(input, known);
            key->SetInt(nullptr, seen.number);
            break;
        case 6:
            break;  // a key with neither value nor sub-keys
        default: {
            seen.kind = reference::EventKey::kSubKeys;
            const int children = input.ConsumeIntegralInRange(0, 3);
            for (int i = 0; i < children; ++i) key->AddSubKey(ConsumeNestedKey(input, 2));
            break;
        }
    }
    if (seen.kind == reference::EventKey::kText) key->SetString(nullptr, seen.text.c_str());
    return {seen, key};
}

// Sub-keys play no part in what the announcer reads: only their shape varies.
KeyValues* ConsumeNestedKey(FuzzedDataProvider& input, int depth) {
    KeyValues* key = new KeyValues(input.PickValueInArray(kKeyNames));
    if (depth > 0 && input.ConsumeBool()) {
        key->AddSubKey(ConsumeNestedKey(input, depth - 1));
    } else if (input.ConsumeBool()) {
        key->SetString(nullptr, "12");
    }
    return key;
}

std::string ConsumeEventName(FuzzedDataProvider& input) {
    if (input.ConsumeIntegralInRange(0, 3) != 0) return input.PickValueInArray(kEventNames);
    // One of the two names with the case of its letters changed.
    std::string name = input.ConsumeBool() ? "player_death" : "Round_Start";
    const uint16_t flips = input.ConsumeIntegral<uint16_t>();
    for (size_t i = 0; i < name.size(); ++i) {
        if (flips >> i & 1) name[i] = static_cast<char>(name[i] ^ 0x20);
    }
    return name;
}

// An event as a report shows it: its name and its values in order.
std::string Described(const reference::Event& event) {
    std::string text = Shown(event.name) + " {";
    for (const reference::EventKey& key : event.keys) {
        switch (key.kind) {
            case reference::EventKey::kText:
                text += " " + Shown(key.text);
                break;
            case reference::EventKey::kNumber:
                text += " " + std::to_string(key.number);
                break;
            case reference::EventKey::kNothing:
                text += " (no value)";
                break;
            case reference::EventKey::kSubKeys:
                text += " (sub-keys)";
                break;
        }
    }
    return text + " }";
}

// One Line-producing step at a time, on the stand-in and on the reference.
class Script {
public:
    Script(FuzzedDataProvider& input, Variables variables);

    void Play();

private:
    // One step of the match, of a kind the input chooses.
    void Step();

    // The stand-in side.
    void LoadPlugin(const std::string& withheld);
    void UnloadPlugin();
    void ChangeLevel(int max_clients);
    void LevelInit();
    void ServerActivate(int max_clients);
    void LevelShutdown();
    void Pause(bool paused);
    void SetVariable(int index, const std::string& value);
    void Connect();
    void Rename();
    void Leave();
    void FireEvent();
    void FireNullRecord();
    // A killer's run of kills, so that streaks climb the ladder; headshots now and then.
    void Spree();
    // More killers than the streak counters have spare entries, each killing once, so that
    // entries are given up and taken again; then the first few of them kill again, round
    // after round, so that which entries were given up shows in their streaks.
    void Crowd();
    void FireDeath(int victim, int killer, bool headshot);
    // Hands record to the engine and event to the reference, with the draw a headshot would
    // make; releases record.
    void Deliver(KeyValues* record, const reference::Event& event);

    // The operator sets a variable: with the defaults, mostly a switch on or off.
    void ChangeVariable();
    int ConsumeClientCount();
    std::string ConsumeVariableValue();
    // Fails unless the engine saw exactly what the reference predicted since the last step,
    // which was step (with event, if one was delivered).
    void Compare(const char* step, const reference::Event* event = nullptr);

    FuzzedDataProvider& m_Input;
    Variables m_Variables;

    reference::Players m_Players;
    std::vector<int> m_KnownIds;
    std::vector<Line> m_Predicted;
    std::vector<Line> m_Seen;
    reference::ReferenceAnnouncer m_Reference;

    // What the stand-in engine does besides the plug-in, followed here as it behaves.
    bool m_Loaded = false;
    bool m_LevelRunning = false;
    bool m_AwaitingActivation = false;
    bool m_HasList = false;
    int m_MaxClients = 0;
    bool m_Crowded = false;

    // Last, so that it goes first, while what it reports to is still there.
    standin::StandInEngine m_Engine;
};

Script::Script(FuzzedDataProvider& input, Variables variables)
    : m_Input(input), m_Variables(variables), m_Reference(m_Players, m_Predicted) {
    m_Engine.SetObserver([this](const standin::Happening& happening) {
        m_Seen.push_back(LineOf(happening));  // an engine fault fails here, where it happened
    });
}

void Script::Play() {
    LoadPlugin("");
    if (m_Variables == Variables::kHostile) {
        for (int index = 0; index < reference::kVariableCount; ++index) {
            if (m_Input.ConsumeIntegralInRange(0, 3) != 0) {
                SetVariable(index, ConsumeVariableValue());
            }
        }
    }
    ChangeLevel(ConsumeClientCount());
    const int first_players = m_Input.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < first_players; ++i) Connect();

    for (int step = 0; step < kMostSteps && m_Input.remaining_bytes() > 0; ++step) Step();
    // The server quits: the plug-in is unloaded, and that is compared too.
    UnloadPlugin();
}

void Script::Step() {
    const int kind = m_Input.ConsumeIntegralInRange(0, 31);
    switch (kind) {
        case 0:
        case 1:
            Connect();
            break;
        case 2:
            Rename();
            break;
        case 3:
            Leave();
            break;
        case 4:
            ChangeLevel(ConsumeClientCount());
            break;
        case 5:
            LevelShutdown();
            break;
        case 6:
            LevelInit();
            break;
        case 7:
            ServerActivate(ConsumeClientCount());
            break;
        case 8:
            UnloadPlugin();
            break;
        case 9:
            LoadPlugin(m_Input.ConsumeBool() ? "" : m_Input.PickValueInArray(kWithholdable));
            break;
        case 10:
        case 11:
            Pause(kind == 10);
            break;
        case 12:
        case 13:
        case 14:
            ChangeVariable();
            break;
        case 15:
            FireNullRecord();
            break;
        case 16:
        case 17:
        case 18:
            Spree();
            break;
        case 19:
            if (m_Input.ConsumeIntegralInRange(0, 127) == 0) Crowd();
            break;
        case 20:
        case 21:
            Deliver(new KeyValues("Round_Start"), reference::Event{"Round_Start", {}});
            break;
        default:
            FireEvent();
            break;
    }
}

void Script::LoadPlugin(const std::string& withheld) {
    if (m_Loaded) UnloadPlugin();
    // The library as a fresh opening would give it, since the last unloading closed it.
    RestorePluginImage();
    if (!withheld.empty()) m_Engine.Withhold(withheld);
    const bool ok = m_Engine.LoadPlugin(PluginImagePath());
    if (!withheld.empty()) m_Engine.Provide(withheld);

    m_Reference.LibraryLoaded();
    std::set<std::string> withheld_set;
    if (!withheld.empty()) withheld_set.insert(withheld);
    m_Loaded = m_Reference.Load(withheld_set);
    m_Predicted.push_back(LoadedLine(m_Loaded));
    if (!m_Loaded) {
        m_Reference.Unload();
        m_Predicted.push_back(UnloadedLine());
    } else if (m_LevelRunning) {
        m_Reference.LevelInit();
        // Between a LevelInit and its ServerActivate the level has no list to hand over yet.
        if (!m_AwaitingActivation) m_Reference.ServerActivate(m_HasList, m_MaxClients);
    }
    Compare(withheld.empty() ? "load" : ("load without " + withheld).c_str());
    if (ok != m_Loaded) Fail(std::string("Load gave ") + (ok ? "true" : "false"));
}

void Script::UnloadPlugin() {
    m_Engine.UnloadPlugin();
    if (m_Loaded) {
        m_Reference.Unload();
        m_Predicted.push_back(UnloadedLine());
        m_Loaded = false;
    }
    Compare("unload");
}

void Script::ChangeLevel(int max_clients) {
    if (m_LevelRunning) LevelShutdown();
    LevelInit();
    ServerActivate(max_clients);
}

void Script::LevelInit() {
    if (m_LevelRunning) return;  // a server starts a level only after the last one ended
    m_Engine.LevelInit("de_fuzz");
    m_LevelRunning = true;
    m_AwaitingActivation = true;
    if (m_Loaded) m_Reference.LevelInit();
    Compare("LevelInit");
}

void Script::ServerActivate(int max_clients) {
    if (!m_AwaitingActivation) return;  // and activates it once, after its LevelInit
    m_Engine.ServerActivate(max_clients);
    m_AwaitingActivation = false;
    m_HasList = true;
    m_MaxClients = max_clients;
    if (m_Loaded) m_Reference.ServerActivate(true, max_clients);
    Compare("ServerActivate");
}

void Script::LevelShutdown() {
    if (!m_LevelRunning) return;
    m_Engine.LevelShutdown();
    m_LevelRunning = false;
    m_AwaitingActivation = false;
    if (m_Loaded) m_Reference.LevelShutdown();
    Compare("LevelShutdown");
}

void Script::Pause(bool paused) {
    if (paused) {
        m_Engine.PausePlugin();
    } else {
        m_Engine.UnpausePlugin();
    }
    Compare(paused ? "pause" : "unpause");
}

void Script::SetVariable(int index, const std::string& value) {
    const std::string name = reference::kVariables[index].name;
    const bool set = m_Engine.SetVar(name, value);
    const bool settable = m_Loaded && m_Reference.VariablesRegistered();
    if (set != settable) Fail("setting " + name + (set ? " worked" : " failed"));
    if (set) m_Reference.SetVariable(name, UpToZero(value));
    Compare(("setting " + name).c_str());
}

void Script::Connect() {
    // Slot 0 and the slots beyond the client count are no client slots: a player there
    // must never be reached.
    const int slot = m_Input.ConsumeIntegralInRange(0, std::max(m_MaxClients, 0) + 1);
    const int userid = ConsumeUserId(m_Input, m_KnownIds);
    const std::string name = ConsumeHostileText(m_Input, kLongestName);
    m_Engine.Connect(slot, userid, name);
    m_Players[slot] = reference::Player{userid, UpToZero(name), true};
    m_KnownIds.push_back(userid);
}

void Script::Rename() {
    if (m_Players.empty()) return;
    auto player = m_Players.begin();
    std::advance(player, m_Input.ConsumeIntegralInRange<size_t>(0, m_Players.size() - 1));
    const std::string name = ConsumeHostileText(m_Input, kLongestName);
    m_Engine.Rename(player->first, name);
    player->second.name = UpToZero(name);
}

void Script::Leave() {
    if (m_Players.empty()) return;
    auto player = m_Players.begin();
    std::advance(player, m_Input.ConsumeIntegralInRange<size_t>(0, m_Players.size() - 1));
    if (m_Input.ConsumeBool()) {
        m_Engine.Disconnect(player->first);  // the record stays, not connected
        player->second.connected = false;
    } else {
        m_Engine.RemoveRecord(player->first);
        m_Players.erase(player);
    }
}

void Script::FireEvent() {
    if (m_Input.ConsumeIntegralInRange(0, 2) == 0) {
        const int victim = ConsumeUserId(m_Input, m_KnownIds);
        FireDeath(victim, ConsumeUserId(m_Input, m_KnownIds), m_Input.ConsumeBool());
        return;
    }
    reference::Event event;
    event.name = ConsumeEventName(m_Input);
    KeyValues* record = new KeyValues(event.name.c_str());
    const int keys = m_Input.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < keys; ++i) {
        BuiltKey built = ConsumeKey(m_Input, m_KnownIds);
        record->AddSubKey(built.key);
        event.keys.push_back(built.reference);
    }
    Deliver(record, event);
}

void Script::FireNullRecord() {
    m_Engine.FireEvent(static_cast<KeyValues*>(nullptr));
    Compare("a null event record");
}

void Script::Spree() {
    const int killer = ConsumeUserId(m_Input, m_KnownIds);
    const int kills = m_Input.ConsumeIntegralInRange(1, 16);
    for (int i = 0; i < kills && m_Input.remaining_bytes() > 0; ++i) {
        FireDeath(ConsumeUserId(m_Input, m_KnownIds), killer,
                  m_Input.ConsumeIntegralInRange(0, 3) == 0);
    }
}

void Script::Crowd() {
    // Hundreds of deaths: one crowd an input, a second finds nothing the first did not.
    if (m_Crowded) return;
    m_Crowded = true;
    const int first = m_Input.ConsumeIntegral<int>();
    const int killers = m_Input.ConsumeIntegralInRange(257, 300);
    const int returning = m_Input.ConsumeIntegralInRange(1, 16);
    const int rounds = m_Input.ConsumeIntegralInRange(1, 4);
    // Ids wrap around the 32-bit range rather than overflow.
    auto kill = [&](int i) {
        const int killer = static_cast<int>(static_cast<unsigned>(first) + i);
        FireDeath(0, killer == 0 ? 1 : killer, false);
    };
    for (int i = 0; i < killers; ++i) kill(i);
    for (int round = 0; round < rounds; ++round) {
        for (int i = 0; i < returning; ++i) kill(i);
    }
}

// A death as the engine writes it: victim, attacker, weapon, headshot flag.
void Script::FireDeath(int victim, int killer, bool headshot) {
    reference::Event event;
    event.name = "player_death";
    KeyValues* record = new KeyValues("player_death");
    const std::pair<const char*, std::string> keys[] = {{"userid", std::to_string(victim)},
                                                        {"attacker", std::to_string(killer)},
                                                        {"weapon", "ak47"},
                                                        {"headshot", headshot ? "1" : "0"}};
    for (const auto& key : keys) {
        KeyValues* value = new KeyValues(key.first);
        value->SetString(nullptr, key.second.c_str());
        record->AddSubKey(value);
        event.keys.push_back({reference::EventKey::kText, key.second, 0});
    }
    Deliver(record, event);
}

void Script::Deliver(KeyValues* record, const reference::Event& event) {
    // The draw a headshot would make, from the engine's own generator.
    const int seed = m_Input.ConsumeIntegral<uint8_t>();
    RandomSeed(seed);
    const int draw = RandomInt(1, 7);
    m_Engine.Seed(seed);

    m_Engine.FireEvent(record);
    record->deleteThis();
    if (m_Loaded && m_Reference.Subscribed()) m_Reference.FireGameEvent(event, draw);
    Compare("the event", &event);
}

int Script::ConsumeClientCount() {
    if (m_Input.ConsumeBool())
        return m_Input.PickValueInArray({-1, 0, 1, 2, 8, 16, 64, 65, 66, 255});
    // The plug-in walks every slot for each name it looks up: the largest counts come from the
    // list above alone.
    return m_Input.ConsumeIntegralInRange(-1, 80);
}

void Script::ChangeVariable() {
    if (m_Variables == Variables::kDefaults && m_Input.ConsumeIntegralInRange(0, 3) != 0) {
        const char* const switches[] = {"ql_headshot", "ql_firstblood", "ql_prepare",
                                        "ql_multikill"};
        const std::string name = m_Input.PickValueInArray(switches);
        for (int index = 0; index < reference::kVariableCount; ++index) {
            if (name == reference::kVariables[index].name) {
                SetVariable(index, m_Input.ConsumeBool() ? "0" : "1");
            }
        }
        return;
    }
    SetVariable(m_Input.ConsumeIntegralInRange(0, reference::kVariableCount - 1),
                ConsumeVariableValue());
}

std::string Script::ConsumeVariableValue() {
    if (m_Variables == Variables::kDefaults || m_Input.ConsumeBool()) {
        return m_Input.PickValueInArray(kTelling);
    }
    return ConsumeHostileText(m_Input, 300);
}

void Script::Compare(const char* step, const reference::Event* event) {
    const size_t lines = std::max(m_Predicted.size(), m_Seen.size());
    for (size_t i = 0; i < lines; ++i) {
        const bool same =
            i < m_Predicted.size() && i < m_Seen.size() && Matches(m_Predicted[i], m_Seen[i]);
        if (same) continue;
        std::string report = std::string("after ") + step +
                             (event ? " " + Described(*event) : std::string()) + ", line " +
                             std::to_string(i + 1) + " differs from the reference:\n";
        for (size_t j = i >= 3 ? i - 3 : 0; j < lines && j < i + 3; ++j) {
            report += "  predicted " +
                      (j < m_Predicted.size() ? Shown(m_Predicted[j]) : std::string("nothing")) +
                      "\n       seen " +
                      (j < m_Seen.size() ? Shown(m_Seen[j]) : std::string("nothing")) + "\n";
        }
        Fail(report);
    }
    m_Predicted.clear();
    m_Seen.clear();
}

}  // namespace

void PlayScript(FuzzedDataProvider& input, Variables variables) { Script(input, variables).Play(); }

}  // namespace fuzz
