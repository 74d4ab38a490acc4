// Turns the lines of a server log into the console commands that do what they tell of, and
// keeps what that needs: which player holds which client slot, and whether a level runs.
//
// Players are known by user id. A player a line names who is not connected connects at that
// line, in the lowest free slot; one who finds no free slot plays on by user id alone.
#pragma once

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "host/server/log/log_line.h"

namespace host {

class LogCommands {
public:
    using Words = std::vector<std::string>;

    explicit LogCommands(int max_clients);

    // The commands that do what line tells of, in order (none for a line of no consequence);
    // they stay until the next call. *warning says which players found no slot ("" if none).
    const std::vector<Words>& Translate(const LogLine& line, std::string* warning);

    // Distinct user ids, counted up to kMostPlayersKept: memory stays bounded whatever the log.
    static constexpr size_t kMostPlayersKept = 65536;
    size_t PlayersSeen() const { return m_Seen.size(); }
    size_t Levels() const { return m_Levels; }
    size_t Rounds() const { return m_Rounds; }

private:
    // A new command of the line, after the level it needs when none runs yet.
    Words& Add(bool needs_level = true);
    void ChangeLevel(std::string_view map);
    // Connects player when not connected (and not the server); their slot, or 0 for none.
    int Connected(const LogPlayer& player, std::string* warning);

    int m_MaxClients;
    std::vector<Words> m_Commands;
    bool m_LevelRunning = false;
    bool m_LastMapWasLoading = false;
    std::string m_LoadingMap;
    std::vector<int> m_UserOfSlot;  // by slot; 0 for a free slot (the server is never in one)
    std::unordered_map<int, int> m_SlotOf;
    std::unordered_set<int> m_Seen;
    std::unordered_set<int> m_Unseated;  // warned of: found no slot and has none yet
    size_t m_Levels = 0;
    size_t m_Rounds = 0;
};

}  // namespace host
