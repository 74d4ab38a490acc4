// The console commands of each log line.
#include "host/server/log/log_commands.h"

#include "host/server/console/tokenizer.h"

namespace host {

namespace {

// The level a log plays in when it starts in the middle of a map.
constexpr char kUnknownMap[] = "unknown";

void Assign(std::vector<std::string>& words, std::initializer_list<std::string_view> parts) {
    words.resize(parts.size());
    size_t i = 0;
    for (std::string_view part : parts) words[i++].assign(part.data(), part.size());
}

bool IsPluginSetting(const std::vector<std::string>& words) {
    if (words.size() != 2 || words[0].size() < 3) return false;
    const std::string& name = words[0];
    return (name[0] == 'q' || name[0] == 'Q') && (name[1] == 'l' || name[1] == 'L') &&
           name[2] == '_';
}

// The game's number of a team its log names; -1 for a name it does not know.
int TeamNumber(std::string_view name) {
    const struct {
        std::string_view name;
        int number;
    } kTeams[] = {{"Unassigned", 0}, {"Spectator", 1}, {"TERRORIST", 2},
                  {"CT", 3},         {"Combine", 2},   {"Rebels", 3}};
    for (const auto& team : kTeams) {
        if (team.name == name) return team.number;
    }
    return -1;
}

}  // namespace

LogCommands::LogCommands(int max_clients)
    : m_MaxClients(max_clients), m_Players(max_clients, [this]() -> Words& { return Add(); }) {}

LogCommands::Words& LogCommands::Add(bool needs_level) {
    if (needs_level && !m_LevelRunning) ChangeLevel(kUnknownMap);
    return m_Commands.emplace_back();
}

void LogCommands::ChangeLevel(std::string_view map) {
    if (m_LevelRunning) m_Players.LevelChanging();
    m_LevelRunning = true;
    ++m_Levels;
    Assign(Add(false), {"map", map, std::to_string(m_MaxClients)});
}

void LogCommands::RconSettings(std::string_view command) {
    // The plug-in's settings are what the plug-in saw of the line; anything else rcon ran is
    // the server's business, and the line's password never becomes a word.
    for (ConsoleCommand& part : SplitLine(std::string(command))) {
        if (part.error.empty() && IsPluginSetting(part.words)) {
            Add(false) = std::move(part.words);
        }
    }
}

const std::vector<LogCommands::Words>& LogCommands::Translate(const LogLine& line,
                                                              std::string* warning) {
    m_Commands.clear();
    warning->clear();
    m_Players.LineBegins(line);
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
        case LogAction::kDisconnect:
            m_Players.Disconnected(first);
            break;
        case LogAction::kRename:
            m_Players.Renamed(first, line, warning);
            break;
        case LogAction::kKill:
        case LogAction::kSuicide: {
            const LogPlayer& victim = line.action == LogAction::kKill ? line.players[1] : first;
            m_Players.Named(first, line, warning);
            m_Players.Named(victim, line, warning);
            m_Players.KillPlayed();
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
            const int slot = m_Players.Named(first, line, warning);
            if (slot > 0) {
                Assign(Add(), {"client_command", std::to_string(slot),
                               line.action == LogAction::kSay ? "say" : "say_team", line.text});
            }
            break;
        }
        case LogAction::kTeam: {
            const int slot = m_Players.Named(first, line, warning);
            const int team = TeamNumber(line.text);
            if (slot > 0 && team >= 0) {
                Assign(Add(), {"team", std::to_string(slot), std::to_string(team)});
            }
            break;
        }
        case LogAction::kRcon:
            RconSettings(line.text);
            break;
        case LogAction::kConnect:
        case LogAction::kNone:
            for (int i = 0; i < line.player_count; ++i)
                m_Players.Named(line.players[i], line, warning);
            break;
    }
    return m_Commands;
}

}  // namespace host
