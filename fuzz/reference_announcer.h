// The fuzz targets' reference model of the announcer: what the plug-in does at each callback
// and what every client receives for it, written plainly from the announcer's rules with
// the simplest data structures, sharing no code with the plug-in. It predicts one line per
// engine call the plug-in makes (fuzz/happening_lines.h).
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "fuzz/happening_lines.h"

namespace reference {

// A client slot's player-info record, as the engine holds it.
struct Player {
    int userid;
    std::string name;  // up to its first zero byte, as the engine hands it out
    bool connected;
};
using Players = std::map<int, Player>;  // by slot

// One value of a game event record, in the record's order.
struct EventKey {
    enum Kind { kText, kNumber, kNothing, kSubKeys } kind;
    std::string text;  // kText, up to its first zero byte
    int number = 0;    // kNumber
};

struct Event {
    std::string name;  // up to its first zero byte
    std::vector<EventKey> keys;
};

class ReferenceAnnouncer {
public:
    // players: the engine's records, which the model reads as the plug-in's lookups do.
    // predicted: where the lines of what the plug-in does are appended.
    ReferenceAnnouncer(const Players& players, std::vector<fuzz::Line>& predicted);

    // The library opened afresh: every variable at its default, every counter and flag as
    // at library load, no interface bound.
    void LibraryLoaded();
    // Load, with every interface offered but those withheld; whether it succeeds.
    bool Load(const std::set<std::string>& withheld);
    void Unload();
    void LevelInit();
    // has_list: the engine hands over an edict list (it has none before its first level).
    void ServerActivate(bool has_list, int max_clients);
    void LevelShutdown();
    // draw: what the engine's RandomInt(1, 7) gives next.
    void FireGameEvent(const Event& event, int draw);

    // Whether the engine's console knows the variables, so that the operator can set them.
    bool VariablesRegistered() const { return m_Registered; }
    void SetVariable(const std::string& name, const std::string& text);
    // Whether the plug-in's listener is subscribed, so that game events reach it.
    bool Subscribed() const { return m_Subscribed; }

private:
    // By the variable's place in kVariables.
    const std::string& Text(int variable) const;
    int Integer(int variable) const;

    // The streak counters: ids 0..65 directly, every other id in a pool of 256 spare entries
    // that gives up, when full, an entry at 0 first, then the one used longest ago.
    int& Counter(int userid);
    int CountOf(int userid) const;
    void ClearCounters();

    const std::string* NameOf(int userid) const;
    std::vector<int> ConnectedSlots() const;
    void PlayOnAll(const std::string& path);
    // A message of the filled text; null when the reference could not fill it within its
    // budget, which leaves the title open.
    void HudMessage(const std::string* filled);
    // Fills term in text as the announcer does; false when the budget ran out first.
    bool Fill(std::string& text, const std::string& term, const std::string& value) const;
    void AnnounceRoundStart();
    void AnnounceDeath(const Event& event, int draw);

    const Players& m_Players;
    std::vector<fuzz::Line>& m_Predicted;

    // Bound interfaces.
    bool m_PlayerInfo = false;
    bool m_EngineServer = false;
    bool m_GameEvents = false;
    bool m_Helpers = false;
    bool m_Registered = false;
    bool m_Subscribed = false;

    std::vector<std::string> m_Texts;  // in the order of kVariables

    bool m_HasList = false;
    int m_MaxPlayers = 0;
    int m_Direct[66] = {};
    struct Spare {
        int userid;
        int count;
        unsigned long long last_use;
    };
    std::vector<Spare> m_Spares;
    unsigned long long m_Clock = 0;
    int m_FirstBlood = 0;
    int m_RoundNumber = 1;
};

}  // namespace reference
