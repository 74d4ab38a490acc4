// Writing the evening's pages. The markup of each announcement is kept to its data: the
// HUD line, its colour swatch, the flag and the sound path are drawn by the style sheet from
// the element's own attributes, and the names of the recipients, kept once per page, are
// shown on hover by the script. That keeps a long evening's page small.
#include "host/server/page/evening_page.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>

#include "host/server/ground/whole_file.h"
#include "host/server/page/digest.h"
#include "host/server/page/evening_style.h"
#include "host/server/page/evening_summary.h"
#include "host/server/page/html_text.h"
#include "host/server/page/hud_contrast.h"
#include "host/server/page/sound_embed.h"

namespace host {

namespace {

// The shortest title a HUD line may cut: 40 bytes of the widest letters fill its width.
constexpr size_t kShortestCutTitle = 40;

// Accepts both kinds of slash, and a path with neither is returned whole. "out/evening-2.html"
// gives "evening-2.html", which is enough for a link because the pages stand beside each other.
std::string BaseName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A half-open range of indexes into Evening::announcements: first is on the page, end is not. Each
// range starts where the one before it ended, so no announcement is lost or shown twice.
struct PageRange {
    size_t first;
    size_t end;
};

// Pages of at most most_per_page announcements, split between commands where a command's
// announcements fit, else between announcements.
std::vector<PageRange> SplitPages(const Evening& evening, size_t most_per_page) {
    std::vector<PageRange> pages;
    const std::vector<Announcement>& all = evening.announcements;
    // A limit of 0 would leave end equal to first, and the loop below would never advance.
    most_per_page = std::max<size_t>(most_per_page, 1);
    size_t first = 0;
    // The second condition gives an evening without announcements one page, {0, 0}, so there is
    // still a file with the header in it.
    while (first < all.size() || pages.empty()) {
        size_t end = std::min(all.size(), first + most_per_page);
        if (end < all.size()) {
            // Steps back from the limit to the nearest change of origin. With a limit of 3 and
            // origins A A B B B, end starts at 3, between stops at 2, and the pages become {0, 2}
            // and {2, 5}.
            size_t between = end;
            while (between > first && all[between].origin == all[between - 1].origin) --between;
            // When one command fills the whole page, between has come back to first. Cutting there
            // would make an empty page and no progress, so the command is split at the limit
            // instead.
            if (between > first) end = between;
        }
        pages.push_back({first, end});
        first = end;
    }
    return pages;
}

// Builds one page at a time as text in m_Out, to which the private methods append in document
// order. It keeps references and no copies, so the evening, the options and the vectors must
// outlive it. The page ranges are needed whole, since links and page counts depend on them.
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
    void Navigation(size_t number);
    void Timeline(const PageRange& range);
    // The command an announcement came from, and whose kill it reported.
    void Origin(const Announcement& announcement);
    // The element of one announcement, with its data for tools.
    void Element(const Announcement& announcement);
    void Recipients(const PageRange& range);
    void Sounds(const PageRange& range);
    // The address of a page beside this one: its file name, with every byte but letters,
    // digits and - . _ ~ percent-encoded (a # or ? in it would end the path).
    std::string PageLink(size_t number) const {
        // For example "my evening#1.html" becomes "my%20evening%231.html": # is byte 0x23, whose
        // high half picks the digit 2 and low half the digit 3.
        static const char kDigits[] = "0123456789ABCDEF";
        std::string link;
        for (const char c : BaseName(PagePath(m_Options.path, number))) {
            // A plain char may be negative for bytes above 127. That would be undefined for
            // isalnum and a wrong index into kDigits.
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

    // Names, titles, paths and commands may hold characters that mean something in HTML, so this
    // class sends them through here and appends directly only its own markup, numbers, links and
    // sound URIs.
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
    // As end is exclusive, the first page whose end lies beyond index holds it: with pages {0, 2}
    // and {2, 5}, index 2 is on page 2.
    for (size_t page = 0; page < pages.size(); ++page) {
        if (index < pages[page].end) return page + 1;
    }
    return pages.size();
}

// Pages count from 1, and number must be between 1 and the number of ranges. Only the first page
// carries the summary, while a split evening has its navigation both above and below the timeline.
std::string PageWriter::Page(size_t number) {
    const PageRange& range = m_Pages[number - 1];
    // The previous call moved the buffer away, which leaves its content unspecified, so it is
    // emptied before use.
    m_Out.clear();
    Head(range);
    if (number == 1) Header();
    Navigation(number);
    Timeline(range);
    Recipients(range);
    Sounds(range);
    if (m_Pages.size() > 1) Navigation(number);
    m_Out += "</body>\n</html>\n";
    return std::move(m_Out);
}

void PageWriter::Head(const PageRange& range) {
    m_Out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    // Nothing from the network, nothing but the page's own script.
    m_Out +=
        "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
        "style-src 'unsafe-inline'; media-src data:; script-src 'sha256-" +
        Sha256Base64(kPageScript) + "'\">\n";
    m_Out += "<meta name=\"viewport\" content=\"width=device-width\">\n<title>The evening";
    if (!m_Options.title.empty()) {
        m_Out += " of ";
        Text(m_Options.title);
    }
    m_Out += "</title>\n<style>" + PageStyleSheet();
    // Only colours this page uses get a class, which keeps the style small. The set drops repeats
    // and gives the classes a steady order.
    std::set<std::uint32_t> colours;
    for (size_t i = range.first; i < range.end; ++i) {
        if (m_Evening.announcements[i].colour != kNone)
            colours.insert(m_Evening.announcements[i].colour);
    }
    // The first page's table of colours shows them all.
    if (range.first == 0) {
        for (size_t i = 0; i < m_Evening.colours.size(); ++i)
            colours.insert(static_cast<std::uint32_t>(i));
    }
    for (std::uint32_t colour : colours)
        AppendColourClass(colour, m_Evening.colours[colour], m_Out);
    // The policy's hash covers exactly the text between the script tags. Even a newline added
    // beside kPageScript here would change the digest, and the browser would refuse to run the
    // script.
    m_Out += "</style>\n<script>" + std::string(kPageScript) + "</script>\n</head>\n";
    m_Out += "<body data-backdrop=\"" + std::to_string(kHudBackdrop.red) + "," +
             std::to_string(kHudBackdrop.green) + "," + std::to_string(kHudBackdrop.blue) + "\">\n";
}

// Summarises the whole evening, not just the first page's range, so its counts and links also
// cover announcements that stand on later pages.
void PageWriter::Header() {
    m_Out += "<header>\n<h1>The evening";
    if (!m_Options.title.empty()) {
        m_Out += " of ";
        Text(m_Options.title);
    }
    m_Out += "</h1>\n";
    if (!m_Evening.banner.empty() || !m_Evening.description.empty()) {
        m_Out += "<pre class=\"banner\">";
        // A copy, because the trailing newlines are cut off for display and the evening itself is
        // const.
        std::string banner = m_Evening.banner;
        while (!banner.empty() && banner.back() == '\n') banner.pop_back();
        // Newlines stay newlines in the banner; every other control shows as \xNN.
        size_t start = 0;
        // The banner goes out line by line so that Text never sees a newline. With <= an empty
        // banner still passes once, and after the last line start becomes size + 1, which ends the
        // loop. Blank lines inside the banner are kept.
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
    // The comparison adds 1 or 0. Round number 0 stands for the time before the first round start
    // and is not counted as a round played.
    for (const Round& round : m_Evening.rounds) rounds[round.level] += round.number > 0;
    // SIZE_MAX marks a level in which nothing was announced. It also lets the minimum below take
    // the first index it meets.
    std::vector<size_t> first_announcement(m_Evening.levels.size(), SIZE_MAX);
    std::vector<size_t> announcements(m_Evening.levels.size());
    for (size_t i = 0; i < m_Evening.announcements.size(); ++i) {
        // An announcement knows only its round, and the level is reached through that.
        const std::uint32_t level = m_Evening.rounds[m_Evening.announcements[i].round].level;
        first_announcement[level] = std::min(first_announcement[level], i);
        ++announcements[level];
    }
    for (size_t level = 0; level < m_Evening.levels.size(); ++level) {
        m_Out += "<li>";
        const bool shown = first_announcement[level] != SIZE_MAX;
        if (shown) {
            // A level can run over several pages, each with a section of the same id, so the link
            // names the page of its first announcement. A level without announcements has no
            // section anywhere and therefore gets no link. The anchor counts from 1, as Timeline
            // writes it.
            m_Out += "<a href=\"" + PageLink(PageNumberOf(m_Pages, first_announcement[level])) +
                     "#level-" + std::to_string(level + 1) + "\">";
        }
        Text(m_Evening.levels[level]);
        if (shown) m_Out += "</a>";
        m_Out += ": " + std::to_string(rounds[level]) +
                 (rounds[level] == 1 ? " round, " : " rounds, ") +
                 std::to_string(announcements[level]) +
                 (announcements[level] == 1 ? " announcement" : " announcements") + "</li>\n";
    }
    m_Out += "</ol>\n";
    AppendSettings(m_Evening, m_Out);
    AppendColours(m_Evening, m_Out);
    AppendMissingSounds(m_Evening, m_SoundProblems, m_Out);
    AppendPlayers(m_Evening, m_Out);
    m_Out += "</header>\n";
}

void PageWriter::Navigation(size_t number) {
    // Header links use PageLink too, but with a single page there is nowhere else to go, so no
    // navigation is written.
    if (m_Pages.size() < 2) return;
    m_Out += "<nav>Page " + std::to_string(number) + " of " + std::to_string(m_Pages.size()) + ":";
    if (number > 1) m_Out += " <a href=\"" + PageLink(1) + "\">first</a>";
    if (number > 1) m_Out += " <a rel=\"prev\" href=\"" + PageLink(number - 1) + "\">previous</a>";
    if (number < m_Pages.size()) {
        m_Out += " <a rel=\"next\" href=\"" + PageLink(number + 1) + "\">next</a>";
    }
    m_Out += "</nav>\n";
}

// Timeline calls this once for a run of announcements with the same origin, so the command and the
// player named here hold for the elements that follow.
void PageWriter::Origin(const Announcement& announcement) {
    const CommandOrigin& from = m_Evening.origins[announcement.origin];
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
    m_Out += "</code>";
    // Whose kill it reported, by the last name the player had.
    if (announcement.set_off_by != kNone) {
        m_Out += " <i>";
        Text(m_Evening.players[announcement.set_off_by].name);
        m_Out += "</i>";
    }
    m_Out += "</p>\n";
}

void PageWriter::Element(const Announcement& announcement) {
    m_Out += "<div class=\"announcement";
    // The number is the colour's index in Evening::colours, the same one Head hands to
    // AppendColourClass. An announcement without a HUD line gets no colour class.
    if (announcement.colour != kNone) m_Out += " c" + std::to_string(announcement.colour);
    m_Out += "\" data-sound=\"";
    Text(m_Evening.texts[announcement.sound]);
    m_Out += '"';
    if (announcement.title != kNone) {
        // The whole title on hover, where the line may cut it.
        if (m_Evening.texts[announcement.title].size() >= kShortestCutTitle) {
            m_Out += " title=\"";
            Text(m_Evening.texts[announcement.title]);
            m_Out += '"';
        }
        // The colour is looked up without a check of its own: title and colour must be both set or
        // both kNone, as EveningRecorder records them.
        m_Out += " data-title=\"";
        Text(m_Evening.texts[announcement.title]);
        m_Out += "\" data-color=\"" + Channels(m_Evening.colours[announcement.colour]) + '"';
    }
    // data-to holds the index of the recipient list, so 7 refers to the list with id "r7" that
    // Recipients writes on the same page. Many announcements can then share one list of names.
    m_Out += " data-recipients=\"" +
             std::to_string(m_Evening.recipient_lists[announcement.recipients].size()) +
             "\" data-to=\"" + std::to_string(announcement.recipients) + "\">";
    // The URI is empty for an announcement without a sound and for a sound that could not be
    // embedded, and neither gets a button.
    if (!m_Options.sounds_dir.empty() && !m_SoundUris[announcement.sound].empty()) {
        m_Out += "<button class=\"play\" title=\"play\">\u25B6</button>";
    }
    m_Out += "</div>\n";
}

void PageWriter::Timeline(const PageRange& range) {
    m_Out += "<main>\n";
    // What is open at the moment. kNone matches no real index, so the first announcement of a page
    // opens its level, round and origin afresh.
    std::uint32_t level = kNone;
    std::uint32_t round = kNone;
    std::uint32_t origin = kNone;
    for (size_t i = range.first; i < range.end; ++i) {
        const Announcement& announcement = m_Evening.announcements[i];
        const Round& its_round = m_Evening.rounds[announcement.round];
        // True only for the page's first announcement, when the one before it, on the previous
        // page, belongs to the same round. The round heading is then repeated with a note.
        const bool continued =
            i == range.first && i > 0 && m_Evening.announcements[i - 1].round == announcement.round;
        if (its_round.level != level) {
            // Rounds are nested in levels, so the round's section closes first. Setting round to
            // kNone below keeps the next block from closing it a second time and makes it open a
            // new one.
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
            // Forgets the command, so that its line is written again under the new round's heading
            // even if the same command goes on.
            origin = kNone;
            m_Out += "<section class=\"round\">\n<h3>" +
                     (its_round.number > 0 ? "Round " + std::to_string(its_round.number)
                                           : std::string("Before the first round")) +
                     (continued ? " (continued)" : "") + "</h3>\n";
        }
        if (announcement.origin != origin) {
            origin = announcement.origin;
            Origin(announcement);
        }
        Element(announcement);
    }
    // Closes what the last announcement left open. On an empty page both are still kNone and
    // nothing is closed.
    if (round != kNone) m_Out += "</section>\n";
    if (level != kNone) m_Out += "</section>\n";
    if (range.first == range.end) m_Out += "<p>Nothing was announced.</p>\n";
    m_Out += "</main>\n";
}

void PageWriter::Recipients(const PageRange& range) {
    // Each list used on this page is written once, and lists used only on other pages are left
    // out, so every page stands on its own.
    std::set<std::uint32_t> lists;
    for (size_t i = range.first; i < range.end; ++i)
        lists.insert(m_Evening.announcements[i].recipients);
    m_Out += "<div id=\"recipients\" hidden>\n";
    for (std::uint32_t list : lists) {
        m_Out += "<ol id=\"r" + std::to_string(list) + "\">";
        for (const std::string& name : m_Evening.recipient_lists[list]) {
            m_Out += "<li>";
            Text(name);
        }
        m_Out += "</ol>\n";
    }
    m_Out += "</div>\n";
}

void PageWriter::Sounds(const PageRange& range) {
    if (m_Options.sounds_dir.empty()) return;
    // One audio element serves every announcement on the page with that sound. Embedded sounds are
    // large, so repeating them for each announcement would swell the file.
    std::set<std::uint32_t> sounds;
    for (size_t i = range.first; i < range.end; ++i)
        sounds.insert(m_Evening.announcements[i].sound);
    for (std::uint32_t sound : sounds) {
        if (m_SoundUris[sound].empty()) continue;
        // data-path holds the same text as data-sound on the announcements, which is what ties a
        // line to its audio.
        m_Out += "<audio preload=\"none\" data-path=\"";
        Text(m_Evening.texts[sound]);
        m_Out += "\" src=\"" + m_SoundUris[sound] + "\"></audio>\n";
    }
}

}  // namespace

// With "out/evening.html", page 2 is "out/evening-2.html", while page 1 keeps the path as given.
// PageLink uses this too, so links and file names agree.
std::string PagePath(const std::string& path, size_t number) {
    if (number <= 1) return path;
    const size_t slash = path.find_last_of("/\\");
    const size_t dot = path.rfind('.');
    // The dot counts only inside the file name: in "a.b/evening" it belongs to the folder, and
    // page 2 becomes "a.b/evening-2".
    const size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    // A name that starts with its only dot has no extension.
    const size_t stem_end = dot != std::string::npos && dot > name_start ? dot : path.size();
    return path.substr(0, stem_end) + "-" + std::to_string(number) + path.substr(stem_end);
}

std::string WriteEveningPages(const Evening& evening, const PageOptions& options) {
    // Both vectors run parallel to Evening::texts, so a text index finds its sound directly.
    // Entries for titles, and all of them without a sound folder, stay empty.
    std::vector<std::string> sound_uris(evening.texts.size());
    std::vector<std::string> sound_problems(evening.texts.size());
    if (!options.sounds_dir.empty()) {
        // The texts hold titles as well as sound paths, so the announcements have to tell which
        // ones to look up as sounds. Each sound is loaded once, before the first page, however
        // many pages use it.
        std::vector<bool> is_sound(evening.texts.size());
        for (const Announcement& announcement : evening.announcements)
            is_sound[announcement.sound] = true;
        for (size_t text = 0; text < evening.texts.size(); ++text) {
            if (!is_sound[text] || evening.texts[text].empty()) continue;
            sound_uris[text] =
                SoundDataUri(options.sounds_dir, evening.texts[text], &sound_problems[text]);
        }
    }
    const std::vector<PageRange> pages = SplitPages(evening, options.most_per_page);
    PageWriter writer(evening, options, pages, sound_uris, sound_problems);
    for (size_t number = 1; number <= pages.size(); ++number) {
        const std::string path = PagePath(options.path, number);
        // The first page that fails ends the writing. Pages already written stay where they are.
        const std::string reason = WriteWholeFile(path, writer.Page(number));
        if (!reason.empty()) return "cannot write " + path + ": " + reason;
    }
    return "";
}

}  // namespace host
