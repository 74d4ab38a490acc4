// Who holds which client slot, as the server keeps it, from what the lines of its log say.
//
// A player is one person: a user id together with its AUTHID. A Steam ID (STEAM_X:Y:Z or
// [U:1:N], the same account in either form) is a person wherever it stands; BOT, HLTV and
// GOTV are the server's own clients; any other AUTHID (STEAM_ID_PENDING, STEAM_ID_LAN, ...)
// tells no one apart, and the user id alone does. The engine's own lines are the server's
// word on who is who; another line (a game's or an add-on's, which may carry another
// player's user id) may connect a player nobody holds but never renames or replaces one.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/server/log/log_line.h"

namespace host {

class LogPlayers {
public:
    using Words = std::vector<std::string>;
    // Appends a new command to the line's commands (starting a level first when none runs)
    // and returns it for its words.
    using AddCommand = std::function<Words&()>;

    LogPlayers(int max_clients, AddCommand add);

    // A new log line begins: the players it names keep their slots while it connects others.
    void LineBegins(const LogLine& line);

    // The slot of player as a line of that kind names them, connecting (and renaming, on the
    // engine's lines) where the server's list must change; 0 when they hold none (the server
    // itself, a line that names a player as someone else, a full server). Warnings are
    // added to *warning, "; " between them.
    int Named(const LogPlayer& player, const LogLine& line, std::string* warning);
    // The player of a changed name line, named as before, takes line.text as their name.
    void Renamed(const LogPlayer& player, const LogLine& line, std::string* warning);
    // The player of the engine's disconnected line leaves.
    void Disconnected(const LogPlayer& player);
    // Before a level change: the server's own clients (bots, TV) leave; the next level
    // connects them again where the log names them.
    void LevelChanging();
    // A kill came in this level: from now on the level's connections are no restart.
    void KillPlayed() { m_KillInLevel = true; }

    // People seen (Steam IDs, bots by name, others by user id), counted up to
    // kMostPeopleKept: memory stays bounded whatever the log.
    static constexpr size_t kMostPeopleKept = 65536;
    // The most clients let go that are kept for telling a restart from one connecting again.
    static constexpr size_t kMostKept = 8192;
    size_t PeopleSeen() const;

private:
    // Who a token says the player is.
    struct Identity {
        enum Kind { kUnknown, kSteam, kServerClient } kind = kUnknown;
        uint64_t account = 0;  // the Steam account of kSteam
    };
    struct Holder {
        bool taken = false;
        int userid = 0;
        std::string name;
        Identity identity;
        uint64_t seen = 0;  // the m_Clock of the last line that named them
    };

    static Identity IdentityOf(std::string_view authid);
    static bool SamePerson(const Identity& holder, const Identity& named);
    // Whether holder is the player line names.
    static bool Holds(const Holder& holder, const LogPlayer& player, const Identity& identity,
                      const LogLine& line);
    int SlotOfUser(int userid) const;
    int SlotOfAccount(const Identity& identity) const;
    void Remember(const Holder& holder);
    void Leave(int slot);
    void LeaveAll();
    // A free slot, or one given up by the player seen longest ago; 0 when every player is of
    // this line.
    int SlotFor(const LogPlayer& player, std::string* warning);
    void Count(uint64_t person);
    static uint64_t PersonOf(const Holder& holder, uint64_t run);

    std::vector<Holder> m_Holders;  // by slot; [0] is no slot
    AddCommand m_Add;
    std::unordered_map<int, int> m_SlotOfUser;
    std::unordered_map<uint64_t, int> m_SlotOfAccount;
    uint64_t m_Clock = 0;
    uint64_t m_Run = 0;       // server restarts seen
    int m_HighestUserid = 0;  // of the engine's lines since the server (re)started
    bool m_KillInLevel = false;
    // Clients the server may still hold though the list let them go, by user id: the last
    // level's bots and TV, and players who gave up a slot since the server (re)started. One
    // who connects again under their own user id is no restart.
    std::unordered_map<int, Holder> m_Kept;
    std::unordered_set<uint64_t> m_People;
    std::unordered_set<uint64_t> m_Warned;  // people who gave up a slot, warned of once
};

}  // namespace host
