// The evening as the players lived it: levels and rounds, every announcement with who
// received it and the command it came from, each player's kills, and the settings the
// operator changed. EveningRecorder gathers it from what the server tells a transcript;
// the page (evening_page.h) shows it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/server/transcript/announcement_grouping.h"
#include "host/server/transcript/transcript_base.h"

namespace host {

// The command an announcement came from: a script's or a log's line, the time the log gives
// it ("" for a script), and the command as written.
struct CommandOrigin {
    SourcePlace place;
    std::string time;
    std::string text;
};

struct HudColour {
    int red, green, blue, alpha;
    bool operator==(const HudColour& other) const {
        return red == other.red && green == other.green && blue == other.blue &&
               alpha == other.alpha;
    }
};

constexpr std::uint32_t kNone = UINT32_MAX;

struct Announcement {
    std::uint32_t round;       // in Evening::rounds
    std::uint32_t origin;      // in Evening::origins
    std::uint32_t sound;       // in Evening::texts: the sound path, "" when nothing was played
    std::uint32_t title;       // in Evening::texts; kNone without a HUD line
    std::uint32_t colour;      // in Evening::colours; kNone without a HUD line
    std::uint32_t recipients;  // in Evening::recipient_lists
    std::uint32_t set_off_by;  // in Evening::players; kNone when no player's kill did
};

struct Round {
    std::uint32_t level;  // in Evening::levels
    int number;           // 0 for what happens before the level's first round start
};

struct Player {
    int userid = 0;
    std::string name;
    int kills = 0;  // of other players: a suicide is a death and no kill
    int deaths = 0;
    int headshots = 0;  // among the kills
    int streak = 0;     // kills since the player's last death or the level's start
    int best_streak = 0;
    // How many announcements the player's kills set off, by sound path (in Evening::texts).
    std::map<std::uint32_t, int> set_off;
};

// A console variable a command set, with every value it was given and where.
struct SettingChange {
    std::string value;
    SourcePlace place;
};
struct Setting {
    std::string name;
    std::string default_value;
    std::vector<SettingChange> changes;
};

struct Evening {
    std::string banner;       // what the plug-in printed as it was first loaded
    std::string description;  // its description
    std::vector<std::string> levels;
    std::vector<Round> rounds;
    std::vector<CommandOrigin> origins;
    std::vector<Announcement> announcements;  // in the order they happened
    std::vector<Player> players;              // in the order they first appeared
    std::vector<Setting> settings;            // in the order first set
    // Texts, colours and recipient lists that many announcements share, each kept once.
    std::vector<std::string> texts;
    std::vector<HudColour> colours;
    std::vector<std::vector<std::string>> recipient_lists;  // players' names, by slot
};

// A transcript that writes nothing: it gathers the evening as the commands run. name_of gives
// the name of the player in a slot, describe the loaded plug-in's description.
class EveningRecorder : public TranscriptBase {
public:
    EveningRecorder(std::function<std::string(int slot)> name_of,
                    std::function<std::string()> describe);

    // The evening so far, the last announcement included.
    const Evening& Result();

    void Happened(const standin::Happening& happening) override;
    void CommandFinished() override { CloseAnnouncement(); }
    void Variable(const ConVar&) override {}
    void Plugin(int, const std::string&, bool) override {}
    void Echo(const std::string&) override {}
    void Skipped(const SourcePlace&, const std::string&) override {}
    void Error(const SourcePlace&, const std::string&) override {}
    void CommandFrom(const SourcePlace& place, const std::string& text) override;
    void LogLine(const LogOrigin& origin, const std::string& commands) override;
    void LevelStarted(const std::string& map) override;
    void GameEvent(const KeyValues& event) override;
    void VariableSet(const ConVar& variable) override;

private:
    // The announcement being gathered (announcement_grouping.h tells where it ends).
    struct Open {
        bool open = false;
        std::string command;  // the client command of its sound
        std::optional<standin::HudReceived> hud;
        std::vector<std::string> names;
        bool any_sound = false;
    };

    void Sound(const standin::ClientCommandReceived& command);
    void Hud(const standin::HudReceived& hud);
    void RecordDeath(const KeyValues& event);
    // Ends the open announcement and records it.
    void CloseAnnouncement();
    // Records the announcement gathered so far, if any, as one of the evening's.
    void RecordAnnouncement();
    std::uint32_t Text(const std::string& text);
    std::uint32_t PlayerOf(int userid);
    // The current round, opening the evening's first level and round when none is.
    std::uint32_t CurrentRound();
    std::uint32_t CurrentOrigin();

    std::function<std::string(int)> m_NameOf;
    std::function<std::string()> m_Describe;
    Evening m_Evening;
    AnnouncementGrouping m_Grouping;
    Open m_Open;
    bool m_Loaded = false;
    int m_RoundStarts = 0;
    CommandOrigin m_Command{kCommandLine, "", ""};  // the command running now
    std::uint32_t m_CommandOrigin = kNone;  // its entry in origins, once it announced
    std::uint32_t m_Killer = kNone;         // the player whose kill the command reports
    std::unordered_map<std::string, std::uint32_t> m_TextIndex;
    std::unordered_map<std::string, std::uint32_t> m_ListIndex;
    std::unordered_map<std::uint32_t, std::uint32_t> m_ColourIndex;  // by r, g, b, a packed
    std::unordered_map<int, std::uint32_t> m_PlayerIndex;
    std::unordered_map<std::string, std::uint32_t> m_SettingIndex;
};

}  // namespace host
