// The reference announcer, callback by callback, in the order the announcer's rules give.
#include "fuzz/reference_announcer.h"

#include <climits>

#include "fuzz/reference_filling.h"
#include "fuzz/reference_readings.h"
#include "fuzz/reference_variables.h"

namespace reference {

namespace {

// Predicts, as lines appended to m_Predicted, the engine calls each callback causes. Load records
// which interfaces are bound, and later callbacks consult those flags, so a missing interface
// silences its part of the prediction. Variable texts sit in m_Texts by their place in kVariables
// and are read afresh at each use, so SetVariable takes effect from the next event. LevelInit
// subscribes and clears the streak counters; ServerActivate supplies the slot range without which
// no client is found. A game event passes through FireGameEvent to the round or death rules, which
// announce through PlayOnAll and HudMessage.
const char kBanner[] = "Quellor V0.2b Alpha 1 By Vexmire\n";
const char kNoPlayerInfo[] = "Unable to load playerinfomanager, ignoring\n";
const char kStandInName[] = "(unknown)";
const int kPluginFlag = 0x40000;
const int kTitleRoom = 122;
const int kSpareEntries = 256;
// Filling work the reference does per term before it leaves a title open: as much as
// fuzz_templates gives the same rule, which checks the plug-in's filling far beyond it.
const size_t kFillBudget = size_t{1} << 21;

// What Load asks the engine's factory for, in order; each is required.
const char* const kRequired[] = {"VEngineServer021",     "GAMEEVENTSMANAGER001",
                                 "VFileSystem012",       "ISERVERPLUGINHELPERS001",
                                 "EngineTraceServer003", "VEngineRandom001"};

// The place of a variable in kVariables, which is also its place in the model's texts.
int Place(const std::string& name) {
    for (int i = 0; i < kVariableCount; ++i) {
        if (name == kVariables[i].name) return i;
    }
    return -1;
}

// The variables the model reads, each looked up by name once.
const int kHeadshot = Place("ql_headshot");
const int kHeadshotSound = Place("ql_headshot_sound");
const int kFirstBlood = Place("ql_firstblood");
const int kFirstBloodSound = Place("ql_firstblood_sound");
const int kPrepare = Place("ql_prepare");
const int kPrepareSound = Place("ql_prepare_sound");
const int kPrepareMessage = Place("ql_prepare_hudmsg");
const int kMultikill = Place("ql_multikill");
const int kRed = Place("ql_hudmsg_red");
const int kGreen = Place("ql_hudmsg_green");
const int kBlue = Place("ql_hudmsg_blue");
const int kAlpha = Place("ql_hudmsg_alpha");
const int kTime = Place("ql_hudmsg_time");

// The message variable of a headshot for each draw from 1 to 7.
int HeadshotMessage(int draw) {
    // Entry 0 stays -1 so that a draw indexes the table directly: draw 3 gives the place of
    // ql_headshot_hudmsg_3. A draw above 7 makes at() throw.
    static const std::vector<int> places = [] {
        std::vector<int> made(8, -1);
        for (int i = 1; i <= 7; ++i) made[i] = Place("ql_headshot_hudmsg_" + std::to_string(i));
        return made;
    }();
    return places.at(draw);
}

bool SameIgnoringAsciiCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Reads a text value as a decimal number, so "12" and the number 12 mean the same player. The
// other kinds give 0, which AnnounceDeath takes as nobody.
int IntegerOf(const EventKey& key) {
    switch (key.kind) {
        case EventKey::kText:
            return ScanDecimal(key.text);
        case EventKey::kNumber:
            return key.number;
        default:
            return 0;
    }
}

// The sound and message variables of a streak count; none for 0 to 2 and 4.
bool StreakStep(int count, int* sound, int* message) {
    // Counts above 13 share step 14, so a streak of 20 is announced as one of 14. On false, sound
    // and message are left unset and the caller must not read them.
    int step = 0;
    if (count == 3 || (count >= 5 && count <= 13)) step = count;
    if (count > 13) step = 14;
    if (step == 0) return false;
    static const struct Steps {
        int sound[15], message[15];
        Steps() {
            for (int i = 0; i < 15; ++i) {
                sound[i] = Place("ql_multikill_" + std::to_string(i));
                message[i] = Place("ql_multikill_" + std::to_string(i) + "_hudmsg");
            }
        }
    } steps;
    *sound = steps.sound[step];
    *message = steps.message[step];
    return true;
}

}  // namespace

ReferenceAnnouncer::ReferenceAnnouncer(const Players& players, std::vector<fuzz::Line>& predicted)
    : m_Players(players), m_Predicted(predicted) {
    LibraryLoaded();
}

void ReferenceAnnouncer::LibraryLoaded() {
    m_PlayerInfo = m_EngineServer = m_GameEvents = m_Helpers = false;
    m_Registered = m_Subscribed = false;
    m_Texts.resize(kVariableCount);
    for (int i = 0; i < kVariableCount; ++i) m_Texts[i] = kVariables[i].default_text;
    m_HasList = false;
    m_MaxPlayers = 0;
    ClearCounters();
    m_FirstBlood = 0;
    m_RoundNumber = 1;
}

// --- Lifecycle --------------------------------------------------------------------------------

bool ReferenceAnnouncer::Load(const std::set<std::string>& withheld) {
    auto ask = [&](bool game, const std::string& version) {
        const bool given = !withheld.count(version);
        m_Predicted.push_back(fuzz::RequestLine(game, version, given));
        return given;
    };
    // Optional: without it Load goes on, but NameOf finds nobody and ConnectedSlots is empty, so
    // no sound or message is predicted later.
    m_PlayerInfo = ask(true, "PlayerInfoManager001");
    if (!m_PlayerInfo) m_Predicted.push_back(fuzz::ConsoleLine(true, kNoPlayerInfo));
    for (const char* version : kRequired) {
        const bool given = ask(false, version);
        if (std::string(version) == "VEngineServer021") m_EngineServer = given;
        if (std::string(version) == "GAMEEVENTSMANAGER001") m_GameEvents = given;
        if (std::string(version) == "ISERVERPLUGINHELPERS001") m_Helpers = given;
        // Stops at the first refusal, and the flags of later interfaces keep their earlier values.
        // With VFileSystem012 withheld, m_EngineServer and m_GameEvents are already true while
        // m_Helpers is untouched.
        if (!given) return false;
    }
    m_Registered = ask(false, "VEngineCvar002");
    if (m_Registered) {
        for (int i = kVariableCount - 1; i >= 0; --i) {
            m_Predicted.push_back(fuzz::RegisterLine(kVariables[i].name, kPluginFlag));
        }
    }
    m_Predicted.push_back(fuzz::ConsoleLine(false, kBanner));
    return true;
}

void ReferenceAnnouncer::Unload() {
    if (!m_GameEvents) return;
    m_Predicted.push_back(fuzz::ListenerLine(false));
    m_Subscribed = false;
}

void ReferenceAnnouncer::LevelInit() {
    if (m_GameEvents) {
        m_Predicted.push_back(fuzz::ListenerLine(true));
        m_Subscribed = true;
    }
    // Cleared even without the event manager. The round number and an armed first blood are not
    // touched, so they carry over into the new level.
    ClearCounters();
}

void ReferenceAnnouncer::ServerActivate(bool has_list, int max_clients) {
    m_HasList = has_list;
    m_MaxPlayers = max_clients;
}

// The engine ends the level's edict list: until the next activation there is none.
void ReferenceAnnouncer::LevelShutdown() {
    Unload();
    ServerActivate(false, 0);
}

// --- Variables --------------------------------------------------------------------------------

// Every text set is a change the console is told of, with the text before, even when the
// text stays the same.
void ReferenceAnnouncer::SetVariable(const std::string& name, const std::string& text) {
    // held refers to the stored text, so the notice must be built before the assignment, or it
    // would show the new text twice. An unknown name has place -1, which makes at() throw.
    std::string& held = m_Texts.at(Place(name));
    m_Predicted.push_back(fuzz::NoticeLine(name, held, text));
    held = text;
}

const std::string& ReferenceAnnouncer::Text(int variable) const { return m_Texts.at(variable); }

int ReferenceAnnouncer::Integer(int variable) const { return IntegerReading(Text(variable)); }

// --- Streak counters --------------------------------------------------------------------------

int& ReferenceAnnouncer::Counter(int userid) {
    // The reference returned may point into m_Spares, where a later call can grow the vector or
    // reuse the entry. Finish with it before calling Counter again.
    if (userid >= 0 && userid < 66) return m_Direct[userid];
    Spare* entry = nullptr;
    for (Spare& spare : m_Spares) {
        if (spare.userid == userid) entry = &spare;
    }
    if (!entry && static_cast<int>(m_Spares.size()) < kSpareEntries) {
        m_Spares.push_back(Spare{userid, 0, 0});
        entry = &m_Spares.back();
    }
    if (!entry) {
        // The pool is full: an entry at 0 first, and among equals the one used longest ago.
        entry = &m_Spares[0];
        for (Spare& spare : m_Spares) {
            const bool idle = spare.count == 0, entry_idle = entry->count == 0;
            // A count of 0 goes before a running streak whatever their ages: between an entry at 0
            // last used at 9 and one at 3 last used at 2, the first is given up. Age decides when
            // both are at 0 or both above it.
            if ((idle && !entry_idle) || (idle == entry_idle && spare.last_use < entry->last_use)) {
                entry = &spare;
            }
        }
        *entry = Spare{userid, 0, 0};
    }
    entry->last_use = ++m_Clock;
    return entry->count;
}

// Unlike Counter, this makes no entry and leaves the clock alone, so asking for a count cannot
// change which entry is given up next.
int ReferenceAnnouncer::CountOf(int userid) const {
    if (userid >= 0 && userid < 66) return m_Direct[userid];
    for (const Spare& spare : m_Spares) {
        if (spare.userid == userid) return spare.count;
    }
    return 0;
}

void ReferenceAnnouncer::ClearCounters() {
    for (int& count : m_Direct) count = 0;
    m_Spares.clear();
    m_Clock = 0;
}

// --- Clients ----------------------------------------------------------------------------------

const std::string* ReferenceAnnouncer::NameOf(int userid) const {
    // The pointer returned goes into m_Players and holds only while that record exists. A match
    // need not be connected, unlike in ConnectedSlots.
    if (!m_PlayerInfo || !m_HasList) return nullptr;
    // The records in the order of their slots: the first of 1..max that has the id.
    for (auto player = m_Players.lower_bound(1);
         player != m_Players.end() && player->first <= m_MaxPlayers; ++player) {
        if (player->second.userid == userid) return &player->second.name;
    }
    return nullptr;
}

std::vector<int> ReferenceAnnouncer::ConnectedSlots() const {
    std::vector<int> slots;
    if (!m_PlayerInfo || !m_HasList) return slots;
    for (auto player = m_Players.lower_bound(1);
         player != m_Players.end() && player->first <= m_MaxPlayers; ++player) {
        if (player->second.connected) slots.push_back(player->first);
    }
    return slots;
}

void ReferenceAnnouncer::PlayOnAll(const std::string& path) {
    if (!m_EngineServer) return;
    for (int slot : ConnectedSlots()) {
        m_Predicted.push_back(
            fuzz::CommandLine(slot, m_Players.at(slot).userid, "play \"" + path + "\""));
    }
}

void ReferenceAnnouncer::HudMessage(const std::string* filled) {
    if (!m_Helpers) return;
    std::string title;
    // The cut applies to the filled text without the prefix, so a title has at most 5 + 122 = 127
    // bytes.
    if (filled) title = "[QL] " + filled->substr(0, TitleCut(*filled, kTitleRoom));
    // Masking keeps the low byte and does not clamp: 300 becomes 44, 256 becomes 0 and -1 becomes
    // 255.
    const int rgba[4] = {ScanDecimal(Text(kRed)) & 0xFF, ScanDecimal(Text(kGreen)) & 0xFF,
                         ScanDecimal(Text(kBlue)) & 0xFF, ScanDecimal(Text(kAlpha)) & 0xFF};
    const int time = Integer(kTime);
    for (int slot : ConnectedSlots()) {
        m_Predicted.push_back(
            fuzz::HudLine(slot, m_Players.at(slot).userid, filled ? &title : nullptr, rgba, time));
    }
}

bool ReferenceAnnouncer::Fill(std::string& text, const std::string& term,
                              const std::string& value) const {
    return FillAsAnnounced(text, term, value, kFillBudget);
}

// --- Game events ------------------------------------------------------------------------------

void ReferenceAnnouncer::FireGameEvent(const Event& event, int draw) {
    if (SameIgnoringAsciiCase(event.name, "Round_Start")) AnnounceRoundStart();
    if (SameIgnoringAsciiCase(event.name, "player_death")) AnnounceDeath(event, draw);
}

void ReferenceAnnouncer::AnnounceRoundStart() {
    // Armed before the prepare check, so first blood does not depend on ql_prepare. With
    // ql_firstblood at 0 an earlier arming is left in place.
    if (Integer(kFirstBlood) != 0) m_FirstBlood = 1;
    if (Integer(kPrepare) == 0) return;
    PlayOnAll(Text(kPrepareSound));
    std::string message = Text(kPrepareMessage);
    const bool known = Fill(message, "$rn", std::to_string(m_RoundNumber));
    HudMessage(known ? &message : nullptr);
    // Rounds started while ql_prepare is 0 return above and are not counted. The message is filled
    // before this step, so the first announced round shows 1.
    if (m_RoundNumber < INT_MAX) ++m_RoundNumber;
}

void ReferenceAnnouncer::AnnounceDeath(const Event& event, int draw) {
    size_t first = 0;
    // Values are found by position, counted from the first text or number. For the keys sub-keys,
    // 5, 7, "x", 1 first is 1, so the victim is 5, the killer 7 and the headshot 1; the key at
    // first + 2 is not read.
    while (first < event.keys.size() && event.keys[first].kind != EventKey::kText &&
           event.keys[first].kind != EventKey::kNumber) {
        ++first;
    }
    if (first == event.keys.size()) return;
    const int victim = IntegerOf(event.keys[first]);
    if (victim != 0) Counter(victim) = 0;
    const int headshot = first + 3 < event.keys.size() ? IntegerOf(event.keys[first + 3]) : 0;
    const int killer = first + 1 < event.keys.size() ? IntegerOf(event.keys[first + 1]) : 0;
    // A suicide ends the streak and is no kill.
    if (killer != 0 && killer != victim) {
        int& count = Counter(killer);
        if (count < INT_MAX) ++count;
    }
    const std::string* victim_found = NameOf(victim);
    const std::string* killer_found = NameOf(killer);
    const std::string victim_name = victim_found ? *victim_found : kStandInName;
    const std::string killer_name = killer_found ? *killer_found : kStandInName;

    // The first death after arming spends it, and the return keeps headshot and streak silent for
    // that death. The kill was already counted above, so the killer's third kill in a row still
    // reaches step 3.
    if (m_FirstBlood != 0 && Integer(kFirstBlood) != 0) {
        PlayOnAll(Text(kFirstBloodSound));
        m_FirstBlood = 0;
        return;
    }
    if (headshot != 0 && Integer(kHeadshot) != 0) {
        PlayOnAll(Text(kHeadshotSound));
        std::string message = Text(HeadshotMessage(draw));
        // The order shows in the result: a killer's name holding $vn gets the victim's name put in
        // by the second fill. When the first fill runs out of budget its text is unusable, and &&
        // skips the second.
        const bool known = Fill(message, "$kn", killer_name) && Fill(message, "$vn", victim_name);
        HudMessage(known ? &message : nullptr);
    }
    int sound, message_variable;
    // CountOf gives 0 for killer 0 and, after the reset above, for a suicide, so neither reaches a
    // step.
    if (Integer(kMultikill) != 0 && StreakStep(CountOf(killer), &sound, &message_variable)) {
        PlayOnAll(Text(sound));
        std::string message = Text(message_variable);
        HudMessage(Fill(message, "$mk", killer_name) ? &message : nullptr);
    }
}

}  // namespace reference
