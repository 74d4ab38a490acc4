// Turns the lines of a server log into the console commands that do what they tell of, and
// keeps what that needs: which player holds which client slot, and whether a level runs.
//
// Who holds which slot is log_players.h's; a player a line names who is not connected
// connects at that line.
#pragma once

#include <string>
#include <vector>

#include "host/server/log/log_line.h"
#include "host/server/log/log_players.h"

namespace host {

class LogCommands {
public:
    using Words = std::vector<std::string>;

    explicit LogCommands(int max_clients);

    // The commands that do what line tells of, in order (none for a line of no consequence);
    // they stay until the next call. *warning says who gave up a slot or found none ("" if
    // nobody).
    const std::vector<Words>& Translate(const LogLine& line, std::string* warning);

    // People seen (LogPlayers::PeopleSeen).
    size_t PlayersSeen() const { return m_Players.PeopleSeen(); }
    size_t Levels() const { return m_Levels; }
    size_t Rounds() const { return m_Rounds; }

private:
    // A new command of the line, after the level it needs when none runs yet.
    Words& Add(bool needs_level = true);
    void ChangeLevel(std::string_view map);
    // The ql_ settings of a command rcon ran.
    void RconSettings(std::string_view command);

    int m_MaxClients;
    std::vector<Words> m_Commands;
    bool m_LevelRunning = false;
    bool m_LastMapWasLoading = false;
    std::string m_LoadingMap;
    LogPlayers m_Players;
    size_t m_Levels = 0;
    size_t m_Rounds = 0;
};

}  // namespace host
