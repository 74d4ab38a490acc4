// Gathering the evening: announcements grouped from the clients' records, levels, rounds and
// kills from the server's own commands.
#include <algorithm>
#include <climits>

#include "host/server/page/evening.h"
#include "util/ascii_case.h"
#include "util/counting.h"
#include "util/streak_rule.h"

namespace host {

namespace {

// The path of a play command as the plug-in sends it (play "PATH"); any other client
// command stands as it was sent.
std::string SoundOf(const std::string& command) {
    const std::string start = "play \"";
    if (command.size() > start.size() && command.compare(0, start.size(), start) == 0 &&
        command.back() == '"') {
        return command.substr(start.size(), command.size() - start.size() - 1);
    }
    return command;
}

size_t HashOfList(const std::vector<std::string>& names) {
    size_t hash = names.size();
    for (const std::string& name : names) hash = hash * 1000003 ^ std::hash<std::string>()(name);
    return hash;
}

// User ids spread over the table's low bits.
size_t HashOfUserId(int userid) {
    return static_cast<size_t>(static_cast<unsigned>(userid)) * 0x9E3779B1u;
}

}  // namespace

EveningRecorder::EveningRecorder(std::function<std::string(int slot)> name_of,
                                 std::function<std::string()> describe)
    : m_NameOf(std::move(name_of)), m_Describe(std::move(describe)) {}

const Evening& EveningRecorder::Result() {
    CloseAnnouncement();
    return m_Evening;
}

std::uint32_t EveningRecorder::Text(const std::string& text) {
    std::vector<std::string>& texts = m_Evening.texts;
    const auto count = static_cast<std::uint32_t>(texts.size());
    const std::uint32_t index = m_TextIndex.Find(
        std::hash<std::string>()(text), count, [&](std::uint32_t at) { return texts[at] == text; },
        [&](std::uint32_t at) { return std::hash<std::string>()(texts[at]); });
    if (index == count) texts.push_back(text);
    return index;
}

std::uint32_t EveningRecorder::PlayerOf(int userid) {
    std::vector<Player>& players = m_Evening.players;
    const auto count = static_cast<std::uint32_t>(players.size());
    const std::uint32_t index = m_PlayerIndex.Find(
        HashOfUserId(userid), count, [&](std::uint32_t at) { return players[at].userid == userid; },
        [&](std::uint32_t at) { return HashOfUserId(players[at].userid); });
    if (index == count) {
        Player player;
        player.userid = userid;
        player.name = "(user id " + std::to_string(userid) + ")";
        players.push_back(std::move(player));
    }
    return index;
}

std::uint32_t EveningRecorder::CurrentRound() {
    if (m_Evening.rounds.empty()) LevelStarted("(no level)");
    return static_cast<std::uint32_t>(m_Evening.rounds.size() - 1);
}

std::uint32_t EveningRecorder::CurrentOrigin() {
    if (m_CommandOrigin == kNone) {
        m_CommandOrigin = static_cast<std::uint32_t>(m_Evening.origins.size());
        m_Evening.origins.push_back({m_Place.line, Text(m_Place.file), Text(m_Time), m_Text});
    }
    return m_CommandOrigin;
}

// --- What the server does -------------------------------------------------------------------

void EveningRecorder::CommandFrom(const SourcePlace& place, const std::string& text) {
    CloseAnnouncement();
    m_Place = place;
    m_Time.clear();
    m_Text = text;
    m_CommandOrigin = kNone;
    m_Killer = kNone;
}

// The commands of a log line run without a CommandFrom of their own: the line, with its
// time, is where they came from.
void EveningRecorder::LogLine(const LogOrigin& origin, const std::string& commands) {
    CommandFrom({std::string(origin.file), origin.line}, commands);
    m_Time = std::string(origin.time);
}

void EveningRecorder::LevelStarted(const std::string& map) {
    CloseAnnouncement();
    m_Evening.levels.push_back(map);
    m_Evening.rounds.push_back({static_cast<std::uint32_t>(m_Evening.levels.size() - 1), 0});
    // A level change ends every streak: those that run, not a walk over every player.
    for (const std::uint32_t player : m_Streaking) m_Evening.players[player].streak = 0;
    m_Streaking.clear();
}

void EveningRecorder::GameEvent(const KeyValues& event) {
    CloseAnnouncement();
    m_Killer = kNone;
    const std::string name = LowerAscii(event.GetName());
    if (name == "round_start") {
        const std::uint32_t level = m_Evening.rounds[CurrentRound()].level;
        m_RoundStarts = m_RoundStarts < INT32_MAX ? m_RoundStarts + 1 : m_RoundStarts;
        m_Evening.rounds.push_back({level, m_RoundStarts});
    } else if (name == "player_connect") {
        m_Evening.players[PlayerOf(event.GetInt("userid"))].name = event.GetString("name");
    } else if (name == "player_changename") {
        m_Evening.players[PlayerOf(event.GetInt("userid"))].name = event.GetString("newname");
    } else if (name == "player_death") {
        RecordDeath(event);
    }
}

// By the announcer's own rule and reading (util/streak_rule.h), so that a best streak here is
// the count the announcements went by.
void EveningRecorder::RecordDeath(const KeyValues& event) {
    Death death;
    if (!ReadDeath(event, &death)) return;
    // The killer first, as the kill is told.
    if (death.killer != 0) m_Killer = PlayerOf(death.killer);
    // A streak that may start here is one a level change ends.
    const bool kill = CountDeath(death, [this](int userid) -> int& {
        const std::uint32_t player = PlayerOf(userid);
        if (m_Evening.players[player].streak == 0) m_Streaking.push_back(player);
        return m_Evening.players[player].streak;
    });
    if (death.victim != 0) CountUp(m_Evening.players[PlayerOf(death.victim)].deaths);
    if (!kill) return;
    Player& killer = m_Evening.players[m_Killer];
    CountUp(killer.kills);
    if (death.headshot) CountUp(killer.headshots);
    killer.best_streak = std::max(killer.best_streak, killer.streak);
}

void EveningRecorder::VariableSet(const ConVar& variable) {
    const auto [it, added] = m_SettingIndex.try_emplace(
        LowerAscii(variable.GetName()), static_cast<std::uint32_t>(m_Evening.settings.size()));
    if (added) {
        m_Evening.settings.push_back(
            {variable.GetName(), variable.GetDefault() ? variable.GetDefault() : "", {}});
    }
    m_Evening.settings[it->second].changes.push_back({variable.GetString(), m_Place});
}

// --- What the plug-in does ------------------------------------------------------------------

void EveningRecorder::Happened(const standin::Happening& happening) {
    if (const auto* command = std::get_if<standin::ClientCommandReceived>(&happening)) {
        Sound(*command);
    } else if (const auto* hud = std::get_if<standin::HudReceived>(&happening)) {
        Hud(*hud);
    } else if (const auto* console = std::get_if<standin::ConsoleText>(&happening)) {
        if (!m_Loaded && console->level == CONSOLE_MSG) {
            m_Evening.banner += console->text;
        }
    } else if (const auto* loaded = std::get_if<standin::PluginLoaded>(&happening)) {
        CloseAnnouncement();
        if (loaded->ok && !m_Loaded) {
            m_Loaded = true;
            m_Evening.description = m_Describe();
        }
        if (!m_Loaded) m_Evening.banner.clear();
    } else {
        CloseAnnouncement();
    }
}

void EveningRecorder::Sound(const standin::ClientCommandReceived& command) {
    if (m_Grouping.Sound(command)) {
        RecordAnnouncement();
        m_Open.open = true;
        m_Open.command = command.text;
        m_Open.any_sound = true;
    }
    m_Open.names.push_back(m_NameOf(command.slot));
}

void EveningRecorder::Hud(const standin::HudReceived& hud) {
    if (m_Grouping.Hud(hud)) {
        RecordAnnouncement();
        m_Open.open = true;
    }
    if (!m_Open.hud) m_Open.hud = hud;
    if (!m_Open.any_sound) m_Open.names.push_back(m_NameOf(hud.slot));
}

std::uint32_t EveningRecorder::RecipientList() {
    std::vector<std::vector<std::string>>& lists = m_Evening.recipient_lists;
    const auto count = static_cast<std::uint32_t>(lists.size());
    const std::uint32_t index = m_ListIndex.Find(
        HashOfList(m_Open.names), count,
        [&](std::uint32_t at) { return lists[at] == m_Open.names; },
        [&](std::uint32_t at) { return HashOfList(lists[at]); });
    if (index == count) lists.push_back(std::move(m_Open.names));
    return index;
}

void EveningRecorder::CloseAnnouncement() {
    m_Grouping.End();
    RecordAnnouncement();
}

void EveningRecorder::RecordAnnouncement() {
    if (!m_Open.open) return;
    Announcement announcement{};
    announcement.round = CurrentRound();
    announcement.origin = CurrentOrigin();
    announcement.sound = Text(m_Open.any_sound ? SoundOf(m_Open.command) : "");
    announcement.title = kNone;
    announcement.colour = kNone;
    if (m_Open.hud) {
        const standin::HudKey* title = m_Open.hud->Key("title");
        announcement.title = Text(title ? title->text : "");
        const standin::HudKey* colour_key = m_Open.hud->Key("color");
        const HudColour colour = colour_key
                                     ? HudColour{colour_key->color.r(), colour_key->color.g(),
                                                 colour_key->color.b(), colour_key->color.a()}
                                     : HudColour{255, 255, 255, 255};
        const std::uint32_t packed = static_cast<std::uint32_t>(colour.red & 0xff) << 24 |
                                     static_cast<std::uint32_t>(colour.green & 0xff) << 16 |
                                     static_cast<std::uint32_t>(colour.blue & 0xff) << 8 |
                                     static_cast<std::uint32_t>(colour.alpha & 0xff);
        const auto [known, added] =
            m_ColourIndex.try_emplace(packed, static_cast<std::uint32_t>(m_Evening.colours.size()));
        if (added) m_Evening.colours.push_back(colour);
        announcement.colour = known->second;
    }
    announcement.recipients = RecipientList();
    announcement.set_off_by = m_Killer;
    if (m_Killer != kNone) {
        auto& set_off = m_Evening.players[m_Killer].set_off;
        auto kind = std::lower_bound(set_off.begin(), set_off.end(),
                                     std::make_pair(announcement.sound, INT_MIN));
        if (kind == set_off.end() || kind->first != announcement.sound) {
            kind = set_off.insert(kind, {announcement.sound, 0});
        }
        kind->second += kind->second < INT32_MAX;
    }
    m_Evening.announcements.push_back(announcement);
    m_Open = Open{};
}

}  // namespace host
