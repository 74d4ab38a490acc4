// The summary sections of the evening's first page.
#include "host/server/page/evening_summary.h"

#include <algorithm>

#include "host/server/page/evening_style.h"
#include "host/server/page/html_text.h"
#include "host/server/page/hud_contrast.h"

namespace host {

namespace {

// Each section is HTML appended to a string the caller holds, with names, paths and values passed
// through HtmlText and numbers written as they are. Settings' changes, colours and missing sounds
// are cut at a limit and followed by a count of the rest. Players are split among pages instead:
// RankedPlayers fixes one order, AppendPlayers writes a slice of it, and PartNote says which.
// Colour samples carry the class c<index> by position in evening.colours, so AppendColourClass
// must be given the same indexes.
std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A sound by its file's name alone, as the table of players lists them.
std::string SoundName(const std::string& path) {
    const std::string name = BaseName(path);
    const size_t dot = name.rfind('.');
    // A name that only begins with a dot is kept whole, and only the last extension goes:
    // "a/first.blood.wav" gives "first.blood".
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

void AppendSettings(const Evening& evening, std::string& out) {
    constexpr size_t kMostChangesShown = 12;
    out += "<h2>Settings that differ from the defaults</h2>\n";
    std::string rows;
    for (const Setting& setting : evening.settings) {
        // One differing change is enough, even if a later one restored the default, so the last
        // value shown may equal the default. A setting without changes never passes, which is what
        // makes changes.back() below valid.
        const bool differs = std::any_of(
            setting.changes.begin(), setting.changes.end(),
            [&](const SettingChange& change) { return change.value != setting.default_value; });
        if (!differs) continue;
        rows += "<tr><td><code>" + HtmlText(setting.name) + "</code></td><td><code>" +
                HtmlText(setting.changes.back().value) + "</code></td><td><code>" +
                HtmlText(setting.default_value) + "</code></td><td>";
        // The earliest changes are the ones listed: of 15, the first 12 and then " and 3 more".
        // The last value still shows in its own column.
        for (size_t i = 0; i < setting.changes.size() && i < kMostChangesShown; ++i) {
            const SettingChange& change = setting.changes[i];
            rows += (i ? ", " : "") + HtmlText(change.place.file) + ":" +
                    std::to_string(change.place.line) + " (" + HtmlText(change.value) + ")";
        }
        if (setting.changes.size() > kMostChangesShown) {
            rows += " and " + std::to_string(setting.changes.size() - kMostChangesShown) + " more";
        }
        rows += "</td></tr>\n";
    }
    // The table is built only once a row is known to exist, so its header never stands alone.
    if (rows.empty()) {
        out += "<p>None: every variable kept its default.</p>\n";
    } else {
        out +=
            "<table class=\"settings\">\n<tr><th>variable</th><th>last value</th>"
            "<th>default</th><th>set at (value)</th></tr>\n" +
            rows + "</table>\n";
    }
}

void AppendColours(const Evening& evening, std::string& out) {
    if (evening.colours.empty()) return;
    out +=
        "<h2>HUD colours</h2>\n<p>Each drawn at its alpha over the backdrop; WCAG's "
        "contrast ratio of the result with the backdrop (below " +
        RatioText(kLeastReadableContrast) +
        " a line is hard to read in the game).</p>\n"
        "<table class=\"colours\">\n<tr><th>as drawn</th><th>red, green, blue, alpha</th>"
        "<th>contrast</th></tr>\n";
    // The index i goes into the class name below, so the order must not change between here and
    // the style rules.
    for (size_t i = 0; i < evening.colours.size() && i < kMostColoursShown; ++i) {
        const HudColour& colour = evening.colours[i];
        const double ratio = HudLineContrast(colour);
        // The div stays empty: the style sheet draws data-title in its ::before. Channels gives
        // only digits, commas and perhaps a minus sign, so it needs no escaping.
        out += "<tr data-color=\"" + Channels(colour) + "\"><td><div class=\"sample c" +
               std::to_string(i) + "\" data-title=\"[QL] " + Channels(colour) +
               "\"></div></td><td>" + Channels(colour) + "</td><td>";
        // The same test as HardToRead, made on the ratio already at hand, which is printed too.
        if (ratio < kLeastReadableContrast) {
            out += "<span class=\"flag\">" + RatioText(ratio) + " hard to read</span>";
        } else {
            out += RatioText(ratio);
        }
        out += "</td></tr>\n";
    }
    out += "</table>\n";
    if (evening.colours.size() > kMostColoursShown) {
        out += "<p>and " + std::to_string(evening.colours.size() - kMostColoursShown) +
               " more colours.</p>\n";
    }
}

// An index into sound_problems is also one into evening.texts, so sound_problems must not be the
// longer of the two.
void AppendMissingSounds(const Evening& evening, const std::vector<std::string>& sound_problems,
                         std::string& out) {
    constexpr size_t kMostShown = 100;
    std::string items;
    size_t missing = 0;
    for (size_t text = 0; text < sound_problems.size(); ++text) {
        // The order of the two tests matters: only a real problem raises missing, and it goes on
        // counting past the limit. With 103 problems, 100 are listed and the last item says "and 3
        // more".
        if (sound_problems[text].empty() || ++missing > kMostShown) continue;
        items += "<li><code>" + HtmlText(evening.texts[text]) +
                 "</code>: " + HtmlText(sound_problems[text]) + "</li>\n";
    }
    if (items.empty()) return;
    if (missing > kMostShown) {
        items += "<li>and " + std::to_string(missing - kMostShown) + " more</li>\n";
    }
    out += "<h2>Sounds the page cannot play</h2>\n<ul class=\"missing\">\n" + items + "</ul>\n";
}

// The pointers lead into evening.players, so they hold only while evening lives and that vector is
// not changed.
std::vector<const Player*> RankedPlayers(const Evening& evening) {
    std::vector<const Player*> players;
    players.reserve(evening.players.size());
    for (const Player& player : evening.players) players.push_back(&player);
    std::stable_sort(players.begin(), players.end(),
                     [](const Player* a, const Player* b) { return a->kills > b->kills; });
    return players;
}

// first counts from 0 and end is one past the last, so 50, 100 and 120 give " (51 to 100 of 120)".
// An empty list counts as whole and gives "".
std::string PartNote(size_t first, size_t end, size_t total) {
    if (first == 0 && end == total) return "";
    return " (" + std::to_string(first + 1) + " to " + std::to_string(end) + " of " +
           std::to_string(total) + ")";
}

// ranked is indexed unchecked, so end must not exceed its size. The heading counts all of ranked,
// not the slice.
void AppendPlayers(const Evening& evening, const std::vector<const Player*>& ranked, size_t first,
                   size_t end, std::string& out) {
    out += "<h2>Players" + PartNote(first, end, ranked.size()) + "</h2>\n";
    if (ranked.empty()) {
        out += "<p>No player took part.</p>\n";
        return;
    }
    out +=
        "<table class=\"players\">\n<tr><th>player</th><th>user id</th><th>kills</th>"
        "<th>deaths</th><th>headshots</th><th>best streak</th><th>announcements set "
        "off</th></tr>\n";
    for (size_t i = first; i < end; ++i) {
        const Player* player = ranked[i];
        int set_off = 0;
        std::string kinds;
        // Each entry pairs a sound's index in evening.texts with a count. Counts of 2 and 5 show
        // as 7, followed by both kinds in brackets.
        for (const auto& [sound, count] : player->set_off) {
            set_off += count;
            kinds += (kinds.empty() ? "" : ", ") + HtmlText(SoundName(evening.texts[sound])) + " " +
                     std::to_string(count);
        }
        // bdi keeps a name written right to left from reordering the text around it.
        out += "<tr><td><bdi>" + HtmlText(player->name) + "</bdi></td><td class=\"n\">" +
               std::to_string(player->userid) + "</td><td class=\"n\">" +
               std::to_string(player->kills) + "</td><td class=\"n\">" +
               std::to_string(player->deaths) + "</td><td class=\"n\">" +
               std::to_string(player->headshots) + "</td><td class=\"n\">" +
               std::to_string(player->best_streak) + "</td><td>" + std::to_string(set_off) +
               (kinds.empty() ? "" : " (" + kinds + ")") + "</td></tr>\n";
    }
    out += "</table>\n";
}

}  // namespace host
