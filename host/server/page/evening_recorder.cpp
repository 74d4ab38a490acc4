// Gathering the evening: announcements grouped from the clients' records, levels, rounds and
// kills from the server's own commands.
#include <algorithm>

#include "host/server/page/evening.h"
#include "util/ascii_case.h"
#include "util/counting.h"
#include "util/streak_rule.h"

namespace host {

namespace {

// The path of a play command as the plug-in sends it (play "PATH"); any other client
// command stands as it was sent.
std::string SoundOf(const std::string& command) {
    // For example play "a/b.wav" gives a/b.wav: 14 characters, less the 6 of the start and the
    // closing quote, leave 7.
    const std::string start = "play \"";
    // The length must exceed that of the start, or the single quote of a bare play " would count
    // as both the opening and the closing one.
    if (command.size() > start.size() && command.compare(0, start.size(), start) == 0 &&
        command.back() == '"') {
        return command.substr(start.size(), command.size() - start.size() - 1);
    }
    return command;
}

}  // namespace

EveningRecorder::EveningRecorder(std::function<std::string(int slot)> name_of,
                                 std::function<std::string()> describe)
    : m_NameOf(std::move(name_of)), m_Describe(std::move(describe)) {}

// Closes the announcement still being gathered, so records that arrive after this call do not join
// it. The reference is to the recorder's own evening, which goes on changing as more is recorded.
const Evening& EveningRecorder::Result() {
    CloseAnnouncement();
    return m_Evening;
}

std::uint32_t EveningRecorder::Text(const std::string& text) {
    // The index offered is the current size, which is where a new text is appended. Texts are
    // never removed or reordered, so an index handed out stays valid.
    const auto [it, added] =
        m_TextIndex.try_emplace(text, static_cast<std::uint32_t>(m_Evening.texts.size()));
    if (added) m_Evening.texts.push_back(text);
    return it->second;
}

std::uint32_t EveningRecorder::PlayerOf(int userid) {
    const auto [it, added] =
        m_PlayerIndex.try_emplace(userid, static_cast<std::uint32_t>(m_Evening.players.size()));
    if (added) {
        Player player;
        player.userid = userid;
        // A placeholder for a player who turns up in a death before any event gave a name. A later
        // connect or name change replaces it, also for announcements already recorded, since they
        // hold the player's index.
        player.name = "(user id " + std::to_string(userid) + ")";
        m_Evening.players.push_back(player);
    }
    return it->second;
}

std::uint32_t EveningRecorder::CurrentRound() {
    if (m_Evening.rounds.empty()) LevelStarted("(no level)");
    return static_cast<std::uint32_t>(m_Evening.rounds.size() - 1);
}

// The command is stored only when its first announcement asks for it, so commands that announce
// nothing leave no entry. Later announcements of the same command get the same index, by which the
// page groups them.
std::uint32_t EveningRecorder::CurrentOrigin() {
    if (m_CommandOrigin == kNone) {
        m_CommandOrigin = static_cast<std::uint32_t>(m_Evening.origins.size());
        m_Evening.origins.push_back(m_Command);
    }
    return m_CommandOrigin;
}

// --- What the server does -------------------------------------------------------------------

void EveningRecorder::CommandFrom(const SourcePlace& place, const std::string& text) {
    // Must come before the fields below change: the open announcement belongs to the previous
    // command and is recorded with that command's origin and killer.
    CloseAnnouncement();
    m_Command = CommandOrigin{place, "", text};
    m_CommandOrigin = kNone;
    m_Killer = kNone;
}

// The commands of a log line run without a CommandFrom of their own: the line, with its
// time, is where they came from.
void EveningRecorder::LogLine(const LogOrigin& origin, const std::string& commands) {
    CommandFrom({std::string(origin.file), origin.line}, commands);
    // Set after CommandFrom, which replaces m_Command and leaves its time empty.
    m_Command.time = std::string(origin.time);
}

void EveningRecorder::LevelStarted(const std::string& map) {
    // Closes first, so that the last announcement is still counted in the level just ending.
    CloseAnnouncement();
    m_Evening.levels.push_back(map);
    // Every level begins with round 0, which takes what happens before a round start.
    m_Evening.rounds.push_back({static_cast<std::uint32_t>(m_Evening.levels.size() - 1), 0});
    // A level change ends every streak.
    for (Player& player : m_Evening.players) player.streak = 0;
}

void EveningRecorder::GameEvent(const KeyValues& event) {
    CloseAnnouncement();
    // One command can fire several events, and without this an announcement set off by a later
    // event would be credited to an earlier event's killer.
    m_Killer = kNone;
    const std::string name = LowerAscii(event.GetName());
    if (name == "round_start") {
        const std::uint32_t level = m_Evening.rounds[CurrentRound()].level;
        // Stops at the largest value, as going past it would overflow a signed int.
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
    const bool kill = CountDeath(
        death, [this](int userid) -> int& { return m_Evening.players[PlayerOf(userid)].streak; });
    if (death.victim != 0) CountUp(m_Evening.players[PlayerOf(death.victim)].deaths);
    if (!kill) return;
    // Taken after the last PlayerOf call, because adding a player can move the vector and leave an
    // earlier reference dangling. A kill must have a non-zero killer, or m_Killer would be kNone
    // here.
    Player& killer = m_Evening.players[m_Killer];
    CountUp(killer.kills);
    if (death.headshot) CountUp(killer.headshots);
    // The streak falls back to 0 at a level change, so the best one is saved at every kill.
    killer.best_streak = std::max(killer.best_streak, killer.streak);
}

void EveningRecorder::VariableSet(const ConVar& variable) {
    // The lower-case key makes different spellings of a variable share one entry, which shows the
    // name as it was first seen.
    const auto [it, added] = m_SettingIndex.try_emplace(
        LowerAscii(variable.GetName()), static_cast<std::uint32_t>(m_Evening.settings.size()));
    if (added) {
        m_Evening.settings.push_back(
            {variable.GetName(), variable.GetDefault() ? variable.GetDefault() : "", {}});
    }
    // Each setting is kept, even one that repeats the value before it, with the place of the
    // command now running.
    m_Evening.settings[it->second].changes.push_back({variable.GetString(), m_Command.place});
}

// --- What the plug-in does ------------------------------------------------------------------

void EveningRecorder::Happened(const standin::Happening& happening) {
    if (const auto* command = std::get_if<standin::ClientCommandReceived>(&happening)) {
        Sound(*command);
    } else if (const auto* hud = std::get_if<standin::HudReceived>(&happening)) {
        Hud(*hud);
    } else if (const auto* console = std::get_if<standin::ConsoleText>(&happening)) {
        // Console text leaves the open announcement alone. It is collected only until a plug-in
        // has loaded.
        if (!m_Loaded && console->level == CONSOLE_MSG) {
            m_Evening.banner += console->text;
        }
    } else if (const auto* loaded = std::get_if<standin::PluginLoaded>(&happening)) {
        CloseAnnouncement();
        if (loaded->ok && !m_Loaded) {
            m_Loaded = true;
            m_Evening.description = m_Describe();
        }
        // A failed load drops what it printed, so the banner holds only the text of the attempt
        // that succeeds.
        if (!m_Loaded) m_Evening.banner.clear();
    } else {
        CloseAnnouncement();
    }
}

void EveningRecorder::Sound(const standin::ClientCommandReceived& command) {
    if (m_Grouping.Sound(command)) {
        // The grouping has already begun the new announcement, so only the old one is recorded.
        // CloseAnnouncement would end the new group as well.
        RecordAnnouncement();
        m_Open.open = true;
        m_Open.command = command.text;
        m_Open.any_sound = true;
    }
    // Runs for each client's copy of the sound, so the names add up to the list of recipients.
    m_Open.names.push_back(m_NameOf(command.slot));
}

void EveningRecorder::Hud(const standin::HudReceived& hud) {
    if (m_Grouping.Hud(hud)) {
        RecordAnnouncement();
        m_Open.open = true;
    }
    // The first client's HUD line stands for the whole announcement.
    if (!m_Open.hud) m_Open.hud = hud;
    // When there is a sound, its records have already named the recipients, and adding them here
    // would list a client twice.
    if (!m_Open.any_sound) m_Open.names.push_back(m_NameOf(hud.slot));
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
        // A HUD line without a title gets the empty text, not kNone, so it still counts as having
        // a HUD line.
        announcement.title = Text(title ? title->text : "");
        const standin::HudKey* colour_key = m_Open.hud->Key("color");
        const HudColour colour = colour_key
                                     ? HudColour{colour_key->color.r(), colour_key->color.g(),
                                                 colour_key->color.b(), colour_key->color.a()}
                                     : HudColour{255, 255, 255, 255};
        // Each channel takes one byte: 255, 128, 0, 200 packs to 0xFF8000C8. The cast comes before
        // the shift, since shifting a red of 128 or more by 24 would not fit a signed int.
        const std::uint32_t packed = static_cast<std::uint32_t>(colour.red & 0xff) << 24 |
                                     static_cast<std::uint32_t>(colour.green & 0xff) << 16 |
                                     static_cast<std::uint32_t>(colour.blue & 0xff) << 8 |
                                     static_cast<std::uint32_t>(colour.alpha & 0xff);
        const auto [known, added] =
            m_ColourIndex.try_emplace(packed, static_cast<std::uint32_t>(m_Evening.colours.size()));
        if (added) m_Evening.colours.push_back(colour);
        announcement.colour = known->second;
    }
    std::string key;
    // The zero byte after each name keeps lists apart that would read the same when joined, such
    // as "ab", "c" and "a", "bc". The order of names counts too.
    for (const std::string& name : m_Open.names) key.append(name).push_back('\0');
    const auto [list, added] =
        m_ListIndex.try_emplace(key, static_cast<std::uint32_t>(m_Evening.recipient_lists.size()));
    if (added) m_Evening.recipient_lists.push_back(m_Open.names);
    announcement.recipients = list->second;
    announcement.set_off_by = m_Killer;
    if (m_Killer != kNone) ++m_Evening.players[m_Killer].set_off[announcement.sound];
    m_Evening.announcements.push_back(announcement);
    // Clears the names, the HUD line and the open flag, so a second close records nothing and the
    // next announcement starts empty.
    m_Open = Open{};
}

}  // namespace host
