// The console commands of each log line.
#include "host/server/log/log_commands.h"

#include <algorithm>

namespace host {

namespace {

// The level a log plays in when it starts in the middle of a map.
constexpr char kUnknownMap[] = "unknown";

void Assign(std::vector<std::string>& words, std::initializer_list<std::string_view> parts) {
    words.resize(parts.size());
    size_t i = 0;
    for (std::string_view part : parts) words[i++].assign(part.data(), part.size());
}

}  // namespace

LogCommands::LogCommands(int max_clients)
    : m_MaxClients(max_clients), m_UserOfSlot(static_cast<size_t>(max_clients) + 1, 0) {}

LogCommands::Words& LogCommands::Add(bool needs_level) {
    if (needs_level && !m_LevelRunning) ChangeLevel(kUnknownMap);
    return m_Commands.emplace_back();
}

void LogCommands::ChangeLevel(std::string_view map) {
    m_LevelRunning = true;
    ++m_Levels;
    Assign(Add(false), {"map", map, std::to_string(m_MaxClients)});
}

int LogCommands::Connected(const LogPlayer& player, std::string* warning) {
    if (player.IsServer()) return 0;
    if (m_Seen.size() < kMostPlayersKept) m_Seen.insert(player.userid);
    const auto known = m_SlotOf.find(player.userid);
    if (known != m_SlotOf.end()) return known->second;
    const auto free = std::find(m_UserOfSlot.begin() + 1, m_UserOfSlot.end(), 0);
    if (free == m_UserOfSlot.end()) {
        // A log of ever new user ids on a full server must not grow memory: the warned-of
        // are forgotten (and warned of again) past a bound.
        if (m_Unseated.size() >= kMostPlayersKept) m_Unseated.clear();
        if (m_Unseated.insert(player.userid).second) {
            if (!warning->empty()) *warning += "; ";
            *warning += "no free client slot for \"" + std::string(player.name) + "\" (user id " +
                        std::to_string(player.userid) + ")";
        }
        return 0;
    }
    const int slot = static_cast<int>(free - m_UserOfSlot.begin());
    *free = player.userid;
    m_SlotOf.emplace(player.userid, slot);
    m_Unseated.erase(player.userid);
    Assign(Add(), {"connect", std::to_string(slot), std::to_string(player.userid), player.name});
    return slot;
}

const std::vector<LogCommands::Words>& LogCommands::Translate(const LogLine& line,
                                                              std::string* warning) {
    m_Commands.clear();
    warning->clear();
    const LogPlayer& first = line.players[0];
    switch (line.action) {
        case LogAction::kLoadingMap:
            ChangeLevel(line.text);
            m_LastMapWasLoading = true;
            m_LoadingMap.assign(line.text.data(), line.text.size());
            break;
        case LogAction::kStartedMap:
            // The level Loading map began, or else a level of its own.
            if (!m_LastMapWasLoading || m_LoadingMap != line.text) ChangeLevel(line.text);
            m_LastMapWasLoading = false;
            break;
        case LogAction::kRoundStart:
            ++m_Rounds;
            Assign(Add(), {"round_start"});
            break;
        case LogAction::kDisconnect: {
            const auto known = first.IsServer() ? m_SlotOf.end() : m_SlotOf.find(first.userid);
            if (known == m_SlotOf.end()) break;
            Assign(Add(), {"disconnect", std::to_string(known->second)});
            m_UserOfSlot[static_cast<size_t>(known->second)] = 0;
            m_SlotOf.erase(known);
            break;
        }
        case LogAction::kRename: {
            const int slot = Connected(first, warning);
            if (slot > 0) Assign(Add(), {"rename", std::to_string(slot), line.text});
            break;
        }
        case LogAction::kKill:
        case LogAction::kSuicide: {
            const LogPlayer& victim = line.action == LogAction::kKill ? line.players[1] : first;
            Connected(first, warning);
            Connected(victim, warning);
            Words& kill = Add();
            Assign(kill, {"kill", std::to_string(first.userid), std::to_string(victim.userid)});
            if (line.headshot) kill.emplace_back("headshot");
            kill.emplace_back("weapon=").append(line.text.data(), line.text.size());
            break;
        }
        case LogAction::kSay:
        case LogAction::kSayTeam: {
            // Said at the client's console: the server hands it to the plug-ins as a client
            // command.
            const int slot = Connected(first, warning);
            if (slot > 0) {
                Assign(Add(), {"client_command", std::to_string(slot),
                               line.action == LogAction::kSay ? "say" : "say_team", line.text});
            }
            break;
        }
        case LogAction::kNone:
            for (int i = 0; i < line.player_count; ++i) Connected(line.players[i], warning);
            break;
    }
    return m_Commands;
}

}  // namespace host
