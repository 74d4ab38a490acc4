// Writing the evening's pages. The markup of each announcement is kept to its data: the
// HUD line, its colour swatch, the flag and the sound path are drawn by the style sheet from
// the element's own attributes, and the names of the recipients, kept once per page, are
// shown on hover by the script. That keeps a long evening's page small.
#include "host/server/evening_page.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include "host/server/digest.h"
#include "host/server/html_text.h"
#include "host/server/hud_contrast.h"
#include "host/server/sound_embed.h"

namespace host {

namespace {

// The one script: names of the recipients on hover, the sound on a click of its button.
constexpr char kScript[] = R"js(
const page = document.documentElement;
page.classList.add("js");
document.addEventListener("mouseover", (event) => {
  const line = event.target.closest && event.target.closest(".announcement");
  if (!line || line.title) return;
  const list = document.getElementById("r" + line.dataset.to);
  const names = list ? Array.from(list.children, (item) => item.textContent) : [];
  line.title = line.dataset.recipients + " received: " + names.join(", ");
});
document.addEventListener("click", (event) => {
  const button = event.target.closest && event.target.closest("button.play");
  if (!button) return;
  const path = button.parentNode.dataset.sound;
  for (const sound of document.querySelectorAll("audio")) {
    if (sound.dataset.path === path) { sound.currentTime = 0; sound.play(); }
  }
});
)js";

// BACKDROP is a placeholder that Head replaces once, at its first occurrence, so it may stand here
// only once. The ::before of a line draws its title and the ::after its sound and recipient count,
// both from the data- attributes that Timeline writes; the colour classes from AppendColourClass
// follow this text and build on these rules.
constexpr char kStyle[] = R"css(
:root { color-scheme: dark; }
body { margin: 0; padding: 1em 2em; background: #141414; color: #ddd;
  font: 14px/1.45 system-ui, sans-serif; }
h1 { font-size: 1.4em; margin: .3em 0; }
h2 { font-size: 1.15em; border-bottom: 1px solid #444; margin: 1.2em 0 .4em; }
h3 { font-size: 1em; color: #bbb; margin: .9em 0 .2em; }
a { color: #8cb4ff; }
table { border-collapse: collapse; }
th, td { padding: 2px 10px 2px 0; border-bottom: 1px solid #2c2c2c; text-align: left;
  vertical-align: top; }
td.n { text-align: right; }
.players td:first-child { white-space: nowrap; }
pre { margin: 0; font-size: 13px; }
.flag { color: #ffb347; }
.round { content-visibility: auto; contain-intrinsic-size: auto 600px; }
.from { margin: .5em 0 1px; color: #999; font-size: 12px; }
.from b { color: #ccc; font-weight: normal; }
.from code { color: #eee; }
.announcement, .sample { display: flex; align-items: center; gap: .6em; margin: 1px 0 1px 1em; }
.announcement::before, .sample::before { content: attr(data-title); box-sizing: border-box;
  flex: none; width: 38em; padding: 2px 8px 2px 26px; background: BACKDROP;
  font: bold 14px/20px Verdana, Tahoma, sans-serif; white-space: pre; overflow: hidden;
  text-overflow: ellipsis; }
.announcement:not([data-title])::before { content: "(sound only)"; color: #77736b;
  font-weight: normal; }
.announcement::after { content: attr(data-sound) " \2192  " attr(data-recipients); color: #999; }
.sample { margin: 0; }
button.play { border: 1px solid #555; border-radius: 3px; background: #2a2a2a; color: #ddd;
  padding: 0 .5em; cursor: pointer; }
)css";

// Always prints the given number of decimals: 4.5 with two places gives 4.50.
std::string Number(double value, int places) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.*f", places, value);
    return text;
}

// The form used both in the data-color attributes and in the visible table of colours, for example
// 255,128,0,200.
std::string Channels(const HudColour& colour) {
    return std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
           std::to_string(colour.blue) + "," + std::to_string(colour.alpha);
}

// The ratio is taken of the colour as it appears once blended over the backdrop at its alpha, not
// of the bare red, green and blue.
double ContrastOf(const HudColour& colour) {
    return ContrastRatio(BlendOver({colour.red, colour.green, colour.blue}, colour.alpha,
                                   kHudBackdrop),
                         kHudBackdrop);
}

// A ratio exactly at the limit counts as readable; the table in Colours makes the same comparison,
// and the two must agree.
bool HardToRead(const HudColour& colour) { return ContrastOf(colour) < kLeastReadableContrast; }

std::string RatioText(double ratio) { return Number(ratio, 2) + ":1"; }

// Both kinds of slash end a folder, whatever the platform: a/b\c.wav gives c.wav.
std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A sound by its file's name alone, as the table of players lists them.
std::string SoundName(const std::string& path) {
    const std::string name = BaseName(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// What a colour class draws: the title in the colour at its alpha, a swatch of it at the
// left of the line (a solid band, blended over the backdrop as the text is), and on the
// announcement's line the flag when it is hard to read.
void AppendColourClass(size_t index, const HudColour& colour, std::string& css) {
    // index is the colour's place in the evening's list of colours, so class c3 here is the c3
    // that Timeline and Colours put on their elements.
    const std::string name = ".c" + std::to_string(index);
    // The style sheet wants alpha as a fraction: 128 becomes 128 / 255, written 0.5020. The clamp
    // keeps an alpha outside 0 to 255 from leaving the range 0 to 1.
    const std::string rgba = "rgb(" + std::to_string(colour.red) + " " +
                             std::to_string(colour.green) + " " + std::to_string(colour.blue) +
                             " / " + Number(std::clamp(colour.alpha, 0, 255) / 255.0, 4) + ")";
    // The swatch is an inset shadow 18 pixels wide; it fits in the 26 pixels of left padding that
    // kStyle gives the line, so it does not run under the title.
    css += name + "::before { color: " + rgba + "; box-shadow: inset 18px 0 " + rgba + "; }\n";
    if (HardToRead(colour)) {
        // A content property replaces the earlier one as a whole, so this rule repeats the sound
        // and the recipients after the warning. It names .announcement as well, which leaves the
        // samples in the table of colours without a flag. CSS swallows one space after an escape
        // such as \26A0, hence the two.
        css += ".announcement" + name + "::after { content: \"\\26A0  hard to read: " +
               RatioText(ContrastOf(colour)) +
               "  \" attr(data-sound) \" \\2192  \" attr(data-recipients); color: #ffb347; }\n";
    }
}

// A half-open range of indexes into the evening's announcements: first is on the page, end is the
// first one after it.
struct PageRange {
    size_t first;
    size_t end;
};

// Pages of at most most_per_page announcements, split between commands where a command's
// announcements fit, else between announcements.
std::vector<PageRange> SplitPages(const Evening& evening, size_t most_per_page) {
    std::vector<PageRange> pages;
    const std::vector<Announcement>& all = evening.announcements;
    // With 0 a page would hold nothing, first would not advance and the loop below would not end.
    most_per_page = std::max<size_t>(most_per_page, 1);
    size_t first = 0;
    // The second condition gives an evening without announcements one empty page, so the first
    // page with its header is still written.
    while (first < all.size() || pages.empty()) {
        size_t end = std::min(all.size(), first + most_per_page);
        // Steps back from the cut to the nearest change of command. With at most 4 a page and the
        // commands A A B B B C, the cut at 4 falls inside B and moves back to 2: the pages hold A
        // A and B B B C. When one command fills the whole page, between reaches first and the cut
        // stays where it was.
        if (end < all.size()) {
            size_t between = end;
            while (between > first && all[between].origin == all[between - 1].origin) --between;
            if (between > first) end = between;
        }
        pages.push_back({first, end});
        first = end;
    }
    return pages;
}

// Builds one page at a time: Page calls the section writers in the order of the document, and each
// appends to m_Out. The evening, the options, the page ranges and the sound lists are held by
// reference, so they must outlive the writer and stay unchanged between pages.
class PageWriter {
public:
    // sound_uris and sound_problems by text index: the data: URI of each sound, or why the
    // sound folder gave none.
    PageWriter(const Evening& evening, const PageOptions& options,
               const std::vector<PageRange>& pages, const std::vector<std::string>& sound_uris,
               const std::vector<std::string>& sound_problems)
        : m_Evening(evening),
          m_Options(options),
          m_Pages(pages),
          m_SoundUris(sound_uris),
          m_SoundProblems(sound_problems) {}

    std::string Page(size_t number);

private:
    void Head(const PageRange& range);
    void Header();
    void Settings();
    void Colours();
    void Players();
    void Navigation(size_t number);
    void Timeline(const PageRange& range);
    void Recipients(const PageRange& range);
    void Sounds(const PageRange& range);
    void MissingSounds();
    // The address of a page beside this one: its file name, with every byte but letters,
    // digits and - . _ ~ percent-encoded (a # or ? in it would end the path).
    std::string PageLink(size_t number) const {
        // Only the base name goes into the link, which makes it relative: the pages find one
        // another as long as they stay in the same folder.
        static const char kDigits[] = "0123456789ABCDEF";
        std::string link;
        for (const char c : BaseName(PagePath(m_Options.path, number))) {
            // A plain char may be negative, which isalnum does not accept and which would spoil
            // the shift below. As unsigned, a space (hex 20) becomes %20.
            const auto byte = static_cast<unsigned char>(c);
            if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
                link += c;
            } else {
                link += '%';
                link += kDigits[byte >> 4];
                link += kDigits[byte & 15];
            }
        }
        return link;
    }

    // Text from the evening reaches m_Out through here or through HtmlText, which returns the
    // escaped string for rows put together aside. Appending such text directly would let its
    // characters act as markup.
    void Text(const std::string& text) { AppendHtmlText(text, m_Out); }

    const Evening& m_Evening;
    const PageOptions& m_Options;
    const std::vector<PageRange>& m_Pages;
    const std::vector<std::string>& m_SoundUris;
    const std::vector<std::string>& m_SoundProblems;
    std::string m_Out;
};

// The number of the page on which announcement index stands.
size_t PageNumberOf(const std::vector<PageRange>& pages, size_t index) {
    // The ranges follow one another without gaps, so the first page whose end lies beyond index
    // holds it. Page numbers start at 1, positions in the list at 0.
    for (size_t page = 0; page < pages.size(); ++page) {
        if (index < pages[page].end) return page + 1;
    }
    return pages.size();
}

// number runs from 1 to the count of pages. The header, with its tables for the whole evening,
// stands on the first page only.
std::string PageWriter::Page(size_t number) {
    const PageRange& range = m_Pages[number - 1];
    // The move at the end of the previous call leaves m_Out in an unspecified state, so it is
    // emptied before anything is appended.
    m_Out.clear();
    Head(range);
    if (number == 1) Header();
    Navigation(number);
    Timeline(range);
    Recipients(range);
    Sounds(range);
    if (m_Pages.size() > 1) Navigation(number);
    m_Out += "</body>\n</html>\n";
    // m_Out is a member, so a plain return would copy the whole page; the move hands its buffer
    // over.
    return std::move(m_Out);
}

void PageWriter::Head(const PageRange& range) {
    m_Out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    // Nothing from the network, nothing but the page's own script.
    m_Out += "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
             "style-src 'unsafe-inline'; media-src data:; script-src 'sha256-" +
             Sha256Base64(kScript) + "'\">\n";
    m_Out += "<meta name=\"viewport\" content=\"width=device-width\">\n<title>The evening";
    if (!m_Options.title.empty()) {
        m_Out += " of ";
        Text(m_Options.title);
    }
    m_Out += "</title>\n<style>";
    std::string style = kStyle;
    const Rgb& back = kHudBackdrop;
    // 8 is the length of the word BACKDROP. If the word were gone from kStyle, find would return
    // npos and replace would throw.
    style.replace(style.find("BACKDROP"), 8,
                  "rgb(" + std::to_string(back.red) + " " + std::to_string(back.green) + " " +
                      std::to_string(back.blue) + ")");
    m_Out += style;
    // The set gives each colour's rule once, however many lines of the page use it.
    std::set<std::uint32_t> colours;
    for (size_t i = range.first; i < range.end; ++i) {
        // A line that shows no title may have no colour; kNone must stay out of the set, as its
        // members index the list of colours below.
        if (m_Evening.announcements[i].colour != kNone) colours.insert(m_Evening.announcements[i].colour);
    }
    // The first page's table of colours shows them all.
    if (range.first == 0) {
        for (size_t i = 0; i < m_Evening.colours.size(); ++i) colours.insert(static_cast<std::uint32_t>(i));
    }
    for (std::uint32_t colour : colours) AppendColourClass(colour, m_Evening.colours[colour], m_Out);
    // The hash in the policy above covers exactly the bytes of kScript, so nothing may be added
    // between the tags, not even a line break: the browser would refuse to run the script.
    m_Out += "</style>\n<script>" + std::string(kScript) + "</script>\n</head>\n";
    m_Out += "<body data-backdrop=\"" + std::to_string(back.red) + "," +
             std::to_string(back.green) + "," + std::to_string(back.blue) + "\">\n";
}

// Called for the first page only. Colours relies on that: its samples need the rules for all
// colours, which Head writes when the range starts at 0.
void PageWriter::Header() {
    m_Out += "<header>\n<h1>The evening";
    if (!m_Options.title.empty()) {
        m_Out += " of ";
        Text(m_Options.title);
    }
    m_Out += "</h1>\n";
    if (!m_Evening.banner.empty() || !m_Evening.description.empty()) {
        m_Out += "<pre class=\"banner\">";
        std::string banner = m_Evening.banner;
        while (!banner.empty() && banner.back() == '\n') banner.pop_back();
        // Newlines stay newlines in the banner; every other control shows as \xNN.
        size_t start = 0;
        // The pieces between newlines are escaped one by one and joined again. For "a\nb" start
        // goes 0, 2, 4 and the loop ends, as 4 is past the size 3; an empty banner passes once and
        // adds nothing.
        while (start <= banner.size()) {
            size_t end = banner.find('\n', start);
            if (end == std::string::npos) end = banner.size();
            if (start > 0) m_Out += '\n';
            Text(banner.substr(start, end - start));
            start = end + 1;
        }
        m_Out += "</pre>\n<p class=\"description\">";
        Text(m_Evening.description);
        m_Out += "</p>\n";
    } else {
        m_Out += "<p>No plug-in was loaded.</p>\n";
    }

    m_Out += "<h2>Levels played</h2>\n<ol class=\"levels\">\n";
    std::vector<size_t> rounds(m_Evening.levels.size());
    // The comparison adds 1 or 0: the entry numbered 0 holds what came before a level's first
    // round and is not counted as one.
    for (const Round& round : m_Evening.rounds) rounds[round.level] += round.number > 0;
    // SIZE_MAX marks a level without announcements; any real index is smaller, so the min below
    // needs no special case.
    std::vector<size_t> first_announcement(m_Evening.levels.size(), SIZE_MAX);
    std::vector<size_t> announcements(m_Evening.levels.size());
    for (size_t i = 0; i < m_Evening.announcements.size(); ++i) {
        // An announcement does not name its level; it is found through its round.
        const std::uint32_t level = m_Evening.rounds[m_Evening.announcements[i].round].level;
        first_announcement[level] = std::min(first_announcement[level], i);
        ++announcements[level];
    }
    for (size_t level = 0; level < m_Evening.levels.size(); ++level) {
        m_Out += "<li>";
        // Only a level with an announcement gets a section in Timeline, so only such a level has a
        // target to link to. The link leads to the page of its first announcement, as a long level
        // may have a section on several pages.
        const bool shown = first_announcement[level] != SIZE_MAX;
        if (shown) {
            m_Out += "<a href=\"" + PageLink(PageNumberOf(m_Pages, first_announcement[level])) + "#level-" +
                     std::to_string(level + 1) + "\">";
        }
        Text(m_Evening.levels[level]);
        if (shown) m_Out += "</a>";
        m_Out += ": " + std::to_string(rounds[level]) + (rounds[level] == 1 ? " round, " : " rounds, ") +
                 std::to_string(announcements[level]) +
                 (announcements[level] == 1 ? " announcement" : " announcements") + "</li>\n";
    }
    m_Out += "</ol>\n";
    Settings();
    Colours();
    MissingSounds();
    Players();
    m_Out += "</header>\n";
}

void PageWriter::Settings() {
    constexpr size_t kMostChangesShown = 12;
    m_Out += "<h2>Settings that differ from the defaults</h2>\n";
    std::string rows;
    for (const Setting& setting : m_Evening.settings) {
        // Every change is compared, not just the last: a variable changed and then set back is
        // still listed, while one only ever set to its default is not. A variable without changes
        // gives false, so changes.back() below has an element to return.
        const bool differs = std::any_of(setting.changes.begin(), setting.changes.end(),
                                         [&](const SettingChange& change) {
                                             return change.value != setting.default_value;
                                         });
        if (!differs) continue;
        rows += "<tr><td><code>" + HtmlText(setting.name) + "</code></td><td><code>" +
                HtmlText(setting.changes.back().value) + "</code></td><td><code>" +
                HtmlText(setting.default_value) + "</code></td><td>";
        // The table shows the first 12 places in full; with 15 changes the row ends in "and 3
        // more". The last value has a column of its own, so it is seen even when its place is cut
        // off.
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
    // The rows are collected first because only now is it known whether there is a table to write
    // at all.
    if (rows.empty()) {
        m_Out += "<p>None: every variable kept its default.</p>\n";
    } else {
        m_Out += "<table class=\"settings\">\n<tr><th>variable</th><th>last value</th>"
                 "<th>default</th><th>set at (value)</th></tr>\n" + rows + "</table>\n";
    }
}

void PageWriter::Colours() {
    if (m_Evening.colours.empty()) return;
    m_Out += "<h2>HUD colours</h2>\n<p>Each drawn at its alpha over the backdrop; WCAG's "
             "contrast ratio of the result with the backdrop (below " +
             RatioText(kLeastReadableContrast) + " a line is hard to read in the game).</p>\n"
             "<table class=\"colours\">\n<tr><th>as drawn</th><th>red, green, blue, alpha</th>"
             "<th>contrast</th></tr>\n";
    for (size_t i = 0; i < m_Evening.colours.size(); ++i) {
        const HudColour& colour = m_Evening.colours[i];
        const double ratio = ContrastOf(colour);
        // The sample is an empty element: kStyle draws its text from data-title, and class cN
        // gives it the colour and swatch that the announcements with this colour have.
        m_Out += "<tr data-color=\"" + Channels(colour) + "\"><td><div class=\"sample c" +
                 std::to_string(i) + "\" data-title=\"[QL] " + Channels(colour) +
                 "\"></div></td><td>" + Channels(colour) + "</td><td>";
        if (ratio < kLeastReadableContrast) {
            m_Out += "<span class=\"flag\">" + RatioText(ratio) + " hard to read</span>";
        } else {
            m_Out += RatioText(ratio);
        }
        m_Out += "</td></tr>\n";
    }
    m_Out += "</table>\n";
}

void PageWriter::MissingSounds() {
    std::string items;
    // The problems are indexed like the evening's texts, so the same index finds the sound's path.
    // Without a sound folder they all stay empty and the section is left out.
    for (size_t text = 0; text < m_SoundProblems.size(); ++text) {
        if (m_SoundProblems[text].empty()) continue;
        items += "<li><code>" + HtmlText(m_Evening.texts[text]) + "</code>: " +
                 HtmlText(m_SoundProblems[text]) + "</li>\n";
    }
    if (items.empty()) return;
    m_Out += "<h2>Sounds the page cannot play</h2>\n<ul class=\"missing\">\n" + items + "</ul>\n";
}

void PageWriter::Players() {
    m_Out += "<h2>Players</h2>\n";
    if (m_Evening.players.empty()) {
        m_Out += "<p>No player took part.</p>\n";
        return;
    }
    // Pointers are sorted rather than the players, so the evening, which is const here, keeps its
    // order. The stable sort leaves players with equal kills in that order too.
    std::vector<const Player*> players;
    for (const Player& player : m_Evening.players) players.push_back(&player);
    std::stable_sort(players.begin(), players.end(),
                     [](const Player* a, const Player* b) { return a->kills > b->kills; });
    m_Out += "<table class=\"players\">\n<tr><th>player</th><th>user id</th><th>kills</th>"
             "<th>deaths</th><th>headshots</th><th>best streak</th><th>announcements set "
             "off</th></tr>\n";
    for (const Player* player : players) {
        int set_off = 0;
        std::string kinds;
        // sound is an index into the evening's texts. Counts of 2 and 1 for two sounds give the
        // cell a total of 3, followed by both names with their counts in brackets.
        for (const auto& [sound, count] : player->set_off) {
            set_off += count;
            kinds += (kinds.empty() ? "" : ", ") + HtmlText(SoundName(m_Evening.texts[sound])) +
                     " " + std::to_string(count);
        }
        m_Out += "<tr><td>" + HtmlText(player->name) + "</td><td class=\"n\">" +
                 std::to_string(player->userid) + "</td><td class=\"n\">" +
                 std::to_string(player->kills) + "</td><td class=\"n\">" +
                 std::to_string(player->deaths) + "</td><td class=\"n\">" +
                 std::to_string(player->headshots) + "</td><td class=\"n\">" +
                 std::to_string(player->best_streak) + "</td><td>" + std::to_string(set_off) +
                 (kinds.empty() ? "" : " (" + kinds + ")") + "</td></tr>\n";
    }
    m_Out += "</table>\n";
}

void PageWriter::Navigation(size_t number) {
    // A single page has nowhere to lead, so it gets no navigation.
    if (m_Pages.size() < 2) return;
    m_Out += "<nav>Page " + std::to_string(number) + " of " + std::to_string(m_Pages.size()) + ":";
    // On page 2 this link and the previous one lead to the same page; page 1 has neither.
    if (number > 1) m_Out += " <a href=\"" + PageLink(1) + "\">first</a>";
    if (number > 1) m_Out += " <a rel=\"prev\" href=\"" + PageLink(number - 1) + "\">previous</a>";
    if (number < m_Pages.size()) {
        m_Out += " <a rel=\"next\" href=\"" + PageLink(number + 1) + "\">next</a>";
    }
    m_Out += "</nav>\n";
}

void PageWriter::Timeline(const PageRange& range) {
    m_Out += "<main>\n";
    // These three hold what is open at the moment, kNone being nothing. Sections nest, a round
    // inside its level, and a command's heading stands inside the round. All start at kNone on
    // each page, so every page opens with the headings of its first announcement and is complete
    // in itself.
    std::uint32_t level = kNone;
    std::uint32_t round = kNone;
    std::uint32_t origin = kNone;
    const bool sounds = !m_Options.sounds_dir.empty();
    for (size_t i = range.first; i < range.end; ++i) {
        const Announcement& announcement = m_Evening.announcements[i];
        const Round& its_round = m_Evening.rounds[announcement.round];
        // True only for the page's first line, when the last line of the page before belongs to
        // the same round; the heading then says so.
        const bool continued = i == range.first && i > 0 &&
                               m_Evening.announcements[i - 1].round == announcement.round;
        // The round's section is closed before the level's that encloses it. Setting round to
        // kNone then makes the next test open a new round without closing one again.
        if (its_round.level != level) {
            if (round != kNone) m_Out += "</section>\n";
            if (level != kNone) m_Out += "</section>\n";
            level = its_round.level;
            round = kNone;
            m_Out += "<section class=\"level\" id=\"level-" + std::to_string(level + 1) +
                     "\">\n<h2>Level " + std::to_string(level + 1) + ": ";
            Text(m_Evening.levels[level]);
            m_Out += "</h2>\n";
        }
        if (announcement.round != round) {
            if (round != kNone) m_Out += "</section>\n";
            round = announcement.round;
            // Under a new round heading the command is written again, even when it is the same as
            // that of the line before.
            origin = kNone;
            m_Out += "<section class=\"round\">\n<h3>" +
                     (its_round.number > 0 ? "Round " + std::to_string(its_round.number)
                                           : std::string("Before the first round")) +
                     (continued ? " (continued)" : "") + "</h3>\n";
        }
        // Lines set off by one command share a single heading with its place, time and text;
        // SplitPages keeps such a run on one page where it fits.
        if (announcement.origin != origin) {
            origin = announcement.origin;
            const CommandOrigin& from = m_Evening.origins[origin];
            m_Out += "<p class=\"from\"><b>";
            Text(from.place.file);
            m_Out += ":" + std::to_string(from.place.line) + "</b> ";
            if (!from.time.empty()) {
                m_Out += "<time>";
                Text(from.time);
                m_Out += "</time> ";
            }
            m_Out += "<code>";
            Text(from.text);
            m_Out += "</code></p>\n";
        }
        m_Out += "<div class=\"announcement";
        if (announcement.colour != kNone) m_Out += " c" + std::to_string(announcement.colour);
        m_Out += "\" data-sound=\"";
        Text(m_Evening.texts[announcement.sound]);
        m_Out += '"';
        // Without a title the line has no data-title attribute, and kStyle shows "(sound only)" in
        // its place. A title must come with a valid colour, since the colour is looked up here
        // without a test for kNone.
        if (announcement.title != kNone) {
            m_Out += " data-title=\"";
            Text(m_Evening.texts[announcement.title]);
            m_Out += "\" data-color=\"" + Channels(m_Evening.colours[announcement.colour]) + '"';
        }
        // data-to carries the number of the recipient list. The script puts an r before it to find
        // the list that Recipients writes on the same page, and so fills in the names on hover.
        m_Out += " data-recipients=\"" +
                 std::to_string(m_Evening.recipient_lists[announcement.recipients].size()) +
                 "\" data-to=\"" + std::to_string(announcement.recipients) + "\">";
        // A button appears only where Sounds embeds the audio. It must be a direct child of this
        // element, as the script reads the sound's path from the button's parent.
        if (sounds && !m_SoundUris[announcement.sound].empty()) {
            m_Out += "<button class=\"play\" title=\"play\">\u25B6</button>";
        }
        m_Out += "</div>\n";
    }
    // The last round and level are still open here; on a page without announcements neither is.
    if (round != kNone) m_Out += "</section>\n";
    if (level != kNone) m_Out += "</section>\n";
    if (range.first == range.end) m_Out += "<p>Nothing was announced.</p>\n";
    m_Out += "</main>\n";
}

void PageWriter::Recipients(const PageRange& range) {
    // Announcements often share a list; the set writes each list once per page, under an id that
    // stays unique.
    std::set<std::uint32_t> lists;
    for (size_t i = range.first; i < range.end; ++i) lists.insert(m_Evening.announcements[i].recipients);
    m_Out += "<div id=\"recipients\" hidden>\n";
    for (std::uint32_t list : lists) {
        m_Out += "<ol id=\"r" + std::to_string(list) + "\">";
        for (const std::string& name : m_Evening.recipient_lists[list]) {
            // The closing tag may be left out in HTML: the next item or the end of the list closes
            // this one.
            m_Out += "<li>";
            Text(name);
        }
        m_Out += "</ol>\n";
    }
    m_Out += "</div>\n";
}

void PageWriter::Sounds(const PageRange& range) {
    if (m_Options.sounds_dir.empty()) return;
    std::set<std::uint32_t> sounds;
    // Each sound is embedded once per page, however often it was announced there. A page must
    // carry its own copies, since its policy lets media load from data: addresses only.
    for (size_t i = range.first; i < range.end; ++i) sounds.insert(m_Evening.announcements[i].sound);
    for (std::uint32_t sound : sounds) {
        if (m_SoundUris[sound].empty()) continue;
        // data-path must hold the same text as data-sound in Timeline: the script compares the two
        // to find what a button plays.
        m_Out += "<audio preload=\"none\" data-path=\"";
        Text(m_Evening.texts[sound]);
        m_Out += "\" src=\"" + m_SoundUris[sound] + "\"></audio>\n";
    }
}

bool WriteFile(const std::string& path, const std::string& text, std::string* error) {
    // Binary mode keeps each newline a single byte on Windows too. A file already at path is
    // overwritten.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    bool written = file != nullptr;
    if (file) {
        written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
        // fclose stands first so that the file is closed even after a failed write. Its own result
        // counts as well: buffered bytes may reach the disk only now, and a full disk can show up
        // here.
        written = std::fclose(file) == 0 && written;
    }
    if (!written) *error = "cannot write " + path + ": " + std::strerror(errno);
    return written;
}

}  // namespace

// The number goes before the extension: page 3 of evening.html is evening-3.html. A dot in a
// folder's name is no extension, so out.d/evening becomes out.d/evening-3.
std::string PagePath(const std::string& path, size_t number) {
    // The first page keeps the path as it was given, so an evening that fits on one page is
    // written to just that file.
    if (number <= 1) return path;
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    const size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    // A name that starts with its only dot has no extension.
    const size_t stem_end = dot != std::string::npos && dot > name_start ? dot : path.size();
    return path.substr(0, stem_end) + "-" + std::to_string(number) + path.substr(stem_end);
}

// Looks up the sounds, splits the announcements into pages, then builds and writes one page after
// another. It stops at the first page that cannot be written and returns the reason; the pages
// before it stay on disk.
std::string WriteEveningPages(const Evening& evening, const PageOptions& options) {
    std::vector<std::string> sound_uris(evening.texts.size());
    std::vector<std::string> sound_problems(evening.texts.size());
    if (!options.sounds_dir.empty()) {
        // Titles and sounds share the list of texts, so the ones used as sounds are marked first;
        // a title must not be looked up as a file.
        std::vector<bool> is_sound(evening.texts.size());
        for (const Announcement& announcement : evening.announcements) is_sound[announcement.sound] = true;
        for (size_t text = 0; text < evening.texts.size(); ++text) {
            if (!is_sound[text] || evening.texts[text].empty()) continue;
            // One call for each distinct sound, not for each announcement. The result is kept
            // under the text's index and used again by every page; a failure is noted in
            // sound_problems and does not stop the pages.
            sound_uris[text] =
                SoundDataUri(options.sounds_dir, evening.texts[text], &sound_problems[text]);
        }
    }
    const std::vector<PageRange> pages = SplitPages(evening, options.most_per_page);
    PageWriter writer(evening, options, pages, sound_uris, sound_problems);
    for (size_t number = 1; number <= pages.size(); ++number) {
        std::string error;
        if (!WriteFile(PagePath(options.path, number), writer.Page(number), &error)) return error;
    }
    return "";
}

}  // namespace host
