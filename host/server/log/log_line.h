// Reads one line of a dedicated server's log: its time, what kind of line it is, the players
// it names and what it does. Knows nothing of slots or levels (log_commands.h does).
//
// A player is written "NAME<UID><AUTHID><TEAM>": NAME may hold any bytes (quotes and angle
// brackets too), so a token is read from its right end, and where a line could be split in
// several ways the split that gives the first player the longest name is taken.
#pragma once

#include <string_view>

namespace host {

// A player as a log line names them. The views point into the line.
struct LogPlayer {
    std::string_view name;
    int userid = 0;
    std::string_view authid;
    std::string_view team;

    // The server itself writes lines as a player of user id 0 or authid "Console"; it is
    // never a client.
    bool IsServer() const { return userid == 0 || authid == "Console"; }
};

enum class LogLineShape {
    kNotLog,    // no "L MM/DD/YYYY - HH:MM:SS: " prefix: other output mixed in
    kUnparsed,  // starts as a log line but does not read as one
    kLogLine,
};

// What a line does beyond connecting the players it names.
enum class LogAction {
    kNone,
    kKill,        // players[0] killed players[1] with text; headshot
    kSuicide,     // players[0] killed himself with text
    kDisconnect,  // players[0] left
    kRename,      // players[0] is now called text
    kRoundStart,
    kLoadingMap,  // text is the map
    kStartedMap,  // text is the map
    kSay,         // players[0] said text to everyone
    kSayTeam,     // players[0] said text to the team
    kConnect,     // players[0] connected, address ...: a client arrives
    kRcon,        // text is the command rcon ran (never its password); may be empty
    kTeam,        // players[0] joined the team named text
};

struct LogLine {
    LogLineShape shape = LogLineShape::kNotLog;
    std::string_view time;  // "HH:MM:SS"
    // A short word for the kind of line, for counting lines that did nothing ("kill",
    // "chat", "cvar", ...); null unless shape is kLogLine.
    const char* kind = nullptr;
    LogAction action = LogAction::kNone;
    // Everyone the line names, left to right; those who are not yet connected connect. A line
    // that names more (a team event with many players) names its first few.
    static constexpr int kMostPlayers = 8;
    LogPlayer players[kMostPlayers];
    int player_count = 0;
    std::string_view text;  // the weapon, the new name, the map, what was said or the rcon command
    bool headshot = false;
    // The engine's own line about its players (connected, entered the game, validated, kill,
    // suicide, disconnected, changed name): what it says of who is who is the server's word.
    // Other lines (a game's or an add-on's) may carry a wrong user id.
    bool engine_line = false;
};

// Reads line (without its line break). The result's views point into line.
LogLine ReadLogLine(std::string_view line);

}  // namespace host
