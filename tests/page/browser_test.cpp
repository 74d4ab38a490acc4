// The evening's page opened in a real browser, headless Chromium: every announcement of the
// --json records stands in the page in order with its sound, title and colour; each HUD
// line is drawn in its colour at its alpha over the backdrop; the page asks nothing of the
// network; hostile names and texts stay text. Skipped, and said so, without Chromium.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/host/run_host.h"
#include "tests/page/page_files.h"

namespace {

using nlohmann::json;

std::string FindChromium() {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        for (const char* name : {"chromium", "chromium-browser"}) {
            const std::string candidate = folder + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
    }
    return "";
}

class Browser : public testing::Test {
protected:
    void SetUp() override {
        m_Chromium = FindChromium();
        if (m_Chromium.empty()) GTEST_SKIP() << "no Chromium on PATH: the page is not opened";
    }

    // Opens page with the flags of a quiet, fresh browser plus extra; what it printed.
    HostRun Open(const std::string& page, std::vector<std::string> extra) {
        // A profile of this process's: another build's tests may run a browser at once.
        const std::string profile = "browser-profile-" + std::to_string(getpid());
        std::vector<std::string> args = {"--headless",
                                         "--disable-gpu",
                                         "--disable-quic",
                                         "--no-first-run",
                                         "--disable-background-networking",
                                         "--disable-component-update",
                                         "--disable-sync",
                                         "--user-data-dir=" + FreshFolder(profile)};
        // The sandbox cannot start as root; anyone else keeps it.
        if (geteuid() == 0) args.push_back("--no-sandbox");
        args.insert(args.end(), extra.begin(), extra.end());
        args.push_back("file://" + std::filesystem::absolute(page).string());
        HostRun run = RunProgram(m_Chromium, args);
        std::filesystem::remove_all(FreshFolder(profile));
        return run;
    }

    std::string DumpDom(const std::string& page) {
        const HostRun run = Open(page, {"--dump-dom"});
        EXPECT_EQ(run.exit_status, 0) << run.err;
        return run.out;
    }

    std::string m_Chromium;
};

// The page of a script, and the --json records of the same run.
struct PlayedPage {
    std::string page;
    HostRun run;
};

// Scripts are named from the source folder, as an operator names them from theirs.
// played_args: a script, or --log and a log.
PlayedPage Play(const std::vector<std::string>& played_args, const std::string& name) {
    PlayedPage played;
    played.page = FreshFolder(name) + "/evening.html";
    std::vector<std::string> args = {"--json", "--html", played.page};
    args.insert(args.end(), played_args.begin(), played_args.end());
    played.run = RunHost(args, "", QL_SOURCE_DIR);
    return played;
}

const char kMatch[] = "examples/match.txt";

// --- What the page should show: announcements as the records tell them ----------------------

struct Shown {
    std::string sound;
    std::string title;   // "" without a HUD line
    std::string colour;  // "r,g,b,a"; "" without a HUD line
    int recipients = 0;
    bool operator==(const Shown& other) const {
        return sound == other.sound && title == other.title && colour == other.colour &&
               recipients == other.recipients;
    }
};

std::ostream& operator<<(std::ostream& out, const Shown& shown) {
    return out << "{" << shown.sound << " | " << shown.title << " | " << shown.colour << " | "
               << shown.recipients << "}";
}

// One announcement: a play command sent to client after client, then the HUD message that
// goes with it to the same clients; anything else in between ends it.
std::vector<Shown> FromRecords(const std::vector<json>& records) {
    std::vector<Shown> shown;
    enum { kNone, kSound, kHud } phase = kNone;
    std::string command;
    json hud;
    std::set<int> sound_slots;
    std::set<int> hud_slots;
    for (const json& record : records) {
        const std::string type = record["type"];
        const int slot = record.value("slot", 0);
        if (type == "command") {
            if (phase != kSound || record["text"] != command || sound_slots.count(slot)) {
                command = record["text"];
                const std::string path = command.substr(6, command.size() - 7);  // play "PATH"
                shown.push_back({path, "", "", 0});
                phase = kSound;
                sound_slots.clear();
                hud_slots.clear();
                hud = nullptr;
            }
            sound_slots.insert(slot);
            shown.back().recipients = static_cast<int>(sound_slots.size());
        } else if (type == "hud") {
            json message = record;
            message.erase("slot");
            message.erase("userid");
            if (phase == kNone || hud_slots.count(slot) || (!hud.is_null() && hud != message)) {
                shown.push_back({"", "", "", 0});
                sound_slots.clear();
                hud_slots.clear();
            }
            phase = kHud;
            hud = message;
            hud_slots.insert(slot);
            const json& c = record["color"];
            shown.back().title = record["title"];
            shown.back().colour =
                std::to_string(c[0].get<int>()) + "," + std::to_string(c[1].get<int>()) + "," +
                std::to_string(c[2].get<int>()) + "," + std::to_string(c[3].get<int>());
            if (sound_slots.empty()) shown.back().recipients = static_cast<int>(hud_slots.size());
        } else {
            phase = kNone;
        }
    }
    return shown;
}

// --- What the page does show -------------------------------------------------------------------

std::string Unescaped(const std::string& text) {
    static const std::pair<const char*, const char*> kReferences[] = {
        {"&lt;", "<"},  {"&gt;", ">"},          {"&quot;", "\""},
        {"&#39;", "'"}, {"&nbsp;", "\xc2\xa0"}, {"&amp;", "&"}};
    std::string out;
    for (size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (const auto& [reference, character] : kReferences) {
            if (text.compare(i, std::strlen(reference), reference) == 0) {
                out += character;
                i += std::strlen(reference);
                replaced = true;
                break;
            }
        }
        if (!replaced) out += text[i++];
    }
    return out;
}

std::map<std::string, std::string> Attributes(const std::string& tag) {
    std::map<std::string, std::string> attributes;
    static const std::regex kAttribute(R"re(([a-z-]+)="([^"]*)")re");
    for (auto it = std::sregex_iterator(tag.begin(), tag.end(), kAttribute);
         it != std::sregex_iterator(); ++it) {
        attributes[(*it)[1]] = Unescaped((*it)[2]);
    }
    return attributes;
}

std::vector<Shown> FromDom(const std::string& dom) {
    std::vector<Shown> shown;
    static const std::regex kElement(R"re(<div class="announcement[ "][^>]*>)re");
    for (auto it = std::sregex_iterator(dom.begin(), dom.end(), kElement);
         it != std::sregex_iterator(); ++it) {
        std::map<std::string, std::string> attributes = Attributes(it->str());
        // A title the line may cut is shown whole on hover (before the recipients, once the
        // pointer has been over the line).
        if (attributes["data-title"].size() >= 60) {
            EXPECT_EQ(attributes["title"].rfind(attributes["data-title"], 0), 0u) << it->str();
        }
        shown.push_back({attributes["data-sound"], attributes["data-title"],
                         attributes["data-color"],
                         std::atoi(attributes["data-recipients"].c_str())});
    }
    return shown;
}

// --- The screenshot --------------------------------------------------------------------------

struct Image {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* At(int x, int y) const { return &rgb[3 * (size_t(y) * width + x)]; }
};

// Writes the part of image from its top left corner, width by height at most, with a
// palette of its 256 most frequent colours (each other colour drawn as the nearest of them),
// which keeps a screenshot of text small.
bool WritePng(const Image& image, int width, int height, const std::string& path) {
    width = std::min(width, image.width);
    height = std::min(height, image.height);
    const auto key = [](const unsigned char* pixel) {
        return static_cast<unsigned>(pixel[0]) << 16 | static_cast<unsigned>(pixel[1]) << 8 |
               pixel[2];
    };
    std::map<unsigned, size_t> frequency;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) ++frequency[key(image.At(x, y))];
    }
    std::vector<std::pair<size_t, unsigned>> by_frequency;
    for (const auto& [colour, count] : frequency) by_frequency.push_back({count, colour});
    std::sort(by_frequency.rbegin(), by_frequency.rend());
    by_frequency.resize(std::min<size_t>(by_frequency.size(), 256));
    std::vector<unsigned char> palette;
    for (const auto& entry : by_frequency) {
        for (int shift = 16; shift >= 0; shift -= 8)
            palette.push_back((entry.second >> shift) & 0xff);
    }
    std::map<unsigned, unsigned char> nearest;
    for (const auto& entry : frequency) {
        long best = LONG_MAX;
        for (size_t i = 0; i < by_frequency.size(); ++i) {
            long distance = 0;
            for (int c = 0; c < 3; ++c) {
                const long d = long((entry.first >> (16 - 8 * c)) & 0xff) - palette[3 * i + c];
                distance += d * d;
            }
            if (distance < best) {
                best = distance;
                nearest[entry.first] = static_cast<unsigned char>(i);
            }
        }
    }
    std::vector<unsigned char> indices;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) indices.push_back(nearest[key(image.At(x, y))]);
    }
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = PNG_FORMAT_RGB_COLORMAP;
    png.colormap_entries = static_cast<png_uint_32>(by_frequency.size());
    return png_image_write_to_file(&png, path.c_str(), 0, indices.data(), 0, palette.data()) != 0;
}

Image ReadPng(const std::string& path) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    Image image;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return image;
    png.format = PNG_FORMAT_RGB;
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) return {};
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    return image;
}

struct Rgb {
    int red, green, blue;
};

// A colour drawn at alpha over the backdrop: what the eye sees, and the screen shows.
Rgb Blend(const std::string& channels, const Rgb& backdrop) {
    int c[4] = {};
    std::sscanf(channels.c_str(), "%d,%d,%d,%d", &c[0], &c[1], &c[2], &c[3]);
    const auto mix = [&](int colour, int back) {
        return static_cast<int>(std::lround((colour * c[3] + back * (255 - c[3])) / 255.0));
    };
    return {mix(c[0], backdrop.red), mix(c[1], backdrop.green), mix(c[2], backdrop.blue)};
}

// A solid band of colour: rows top to bottom that each hold a run of at least kMinWidth
// pixels of it side by side (a swatch, wider than any stroke of a glyph), ending at x before
// swatch_end; glyphs counts the pixels of the colour right of the swatch in those rows (the
// text's fully covered pixels, as a bold line's stems are).
struct Band {
    int top = 0;
    int bottom = 0;
    int swatch_end = 0;
    int glyphs = 0;
};

bool Near(const unsigned char* pixel, const Rgb& colour, int tolerance) {
    return std::abs(pixel[0] - colour.red) <= tolerance &&
           std::abs(pixel[1] - colour.green) <= tolerance &&
           std::abs(pixel[2] - colour.blue) <= tolerance;
}

// The bands of colour in the image at least kMinHeight rows tall, top first.
std::vector<Band> SolidBands(const Image& image, const Rgb& colour, int tolerance) {
    constexpr int kMinWidth = 14;
    constexpr int kMinHeight = 12;
    constexpr int kGap = 4;  // between the swatch and the text
    std::vector<Band> bands;
    Band band;
    int rows = 0;
    for (int y = 0; y <= image.height; ++y) {
        int swatch_end = -1;
        for (int x = 0, run = 0; y < image.height && x < image.width && swatch_end < 0; ++x) {
            run = Near(image.At(x, y), colour, tolerance) ? run + 1 : 0;
            if (run >= kMinWidth) {
                while (x + 1 < image.width && Near(image.At(x + 1, y), colour, tolerance)) ++x;
                swatch_end = x + 1;
            }
        }
        if (swatch_end >= 0) {
            if (rows++ == 0) band = Band{y, y, swatch_end, 0};
            band.bottom = y;
            for (int x = swatch_end + kGap; x < image.width; ++x) {
                band.glyphs += Near(image.At(x, y), colour, tolerance);
            }
        } else {
            if (rows >= kMinHeight) bands.push_back(band);
            rows = 0;
        }
    }
    return bands;
}

// --- The tests -------------------------------------------------------------------------------

TEST_F(Browser, EveryAnnouncementOfTheRecordsStandsInThePageInOrder) {
    // The sample match and the sample log: their round starts, first bloods, headshots, ...
    const struct {
        std::vector<std::string> played;
        size_t announcements;
    } cases[] = {{{kMatch}, 30}, {{"--log", "examples/evening.log"}, 16}};
    for (const auto& c : cases) {
        const PlayedPage played = Play(c.played, "order");
        ASSERT_EQ(played.run.exit_status, 0) << played.run.err;
        const std::vector<Shown> expected = FromRecords(played.run.Records());
        ASSERT_EQ(expected.size(), c.announcements) << c.played.back();
        const std::string dom = DumpDom(played.page);
        EXPECT_EQ(FromDom(dom), expected) << c.played.back();
        // The page's own script ran: the checks below would pass without it.
        EXPECT_NE(dom.find("<html lang=\"en\" class=\"js\">"), std::string::npos);
    }
}

// The fewest pixels of a line's colour in its text: the shortest line of the match shows
// about three times as many; text drawn in another colour matches a few by chance, at the
// edges of its glyphs.
constexpr int kLeastGlyphPixels = 100;

TEST_F(Browser, EachHudLineIsDrawnInItsColourAtItsAlphaOverTheBackdrop) {
    const PlayedPage played = Play({kMatch}, "pixels");
    ASSERT_EQ(played.run.exit_status, 0) << played.run.err;
    const std::string shot = FreshFolder("pixels-shot") + "/page.png";
    // Tall enough for the whole page.
    const HostRun run =
        Open(played.page, {"--window-size=960,3800", "--screenshot=" + shot, "--hide-scrollbars"});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    const Image image = ReadPng(shot);
    ASSERT_GT(image.height, 0) << "no screenshot at " << shot;

    const std::string dom = DumpDom(played.page);
    std::smatch backdrop_match;
    ASSERT_TRUE(std::regex_search(dom, backdrop_match,
                                  std::regex(R"re(data-backdrop="(\d+),(\d+),(\d+)")re")));
    const Rgb backdrop{std::stoi(backdrop_match[1]), std::stoi(backdrop_match[2]),
                       std::stoi(backdrop_match[3])};
    std::map<std::string, int> lines;  // how many HUD lines of each colour the page has
    for (const Shown& shown : FromDom(dom)) {
        if (!shown.colour.empty()) ++lines[shown.colour];
    }
    ASSERT_EQ(lines.size(), 2u);  // red at alpha 100, then opaque gold
    for (const auto& [colour, count] : lines) {
        const Rgb drawn = Blend(colour, backdrop);
        // Each line's swatch, and the colour's sample in the table of colours, each with its
        // text in the same colour beside it.
        const std::vector<Band> bands = SolidBands(image, drawn, 3);
        EXPECT_EQ(bands.size(), static_cast<size_t>(count + 1))
            << colour << " over the backdrop should show as " << drawn.red << "," << drawn.green
            << "," << drawn.blue;
        for (const Band& band : bands) {
            EXPECT_GE(band.glyphs, kLeastGlyphPixels)
                << colour << ": the text of the line at y " << band.top << " is not drawn in it";
        }
    }
    // The faint red cannot be read in the game, and the page says so.
    EXPECT_NE(dom.find("hard to read"), std::string::npos);
    // The top of the page, as the README shows it (docs/evening-page.png).
    EXPECT_TRUE(WritePng(image, 960, 1180, QL_SCREENSHOT));
}

TEST_F(Browser, ThePageAsksNothingOfTheNetwork) {
    const PlayedPage played = Play({kMatch}, "network");
    ASSERT_EQ(played.run.exit_status, 0) << played.run.err;
    const std::string log = FreshFolder("network-log") + "/net.json";
    const HostRun run = Open(played.page, {"--dump-dom", "--log-net-log=" + log});
    ASSERT_EQ(run.exit_status, 0) << run.err;
    EXPECT_NE(run.out.find("default-src 'none'"), std::string::npos);
    // No address of any other place in the page, in any attribute or style.
    static const std::regex kAddress(
        R"re((src|href|action|poster|srcset)="(?!data:|#|evening)|url\(|https?:|//[a-z])re");
    std::smatch found;
    EXPECT_FALSE(std::regex_search(run.out, found, kAddress)) << found.str();
    // The browser's own requests (updates, time) come from no origin; what a page asks for
    // comes from the page's origin.
    const json net = json::parse(ReadFile(log), nullptr, false);
    ASSERT_TRUE(net.is_object()) << "no network log at " << log;
    const int start_job = net["constants"]["logEventTypes"].value("URL_REQUEST_START_JOB", -1);
    for (const json& event : net["events"]) {
        if (event.value("type", -2) != start_job || !event.contains("params")) continue;
        const json& params = event["params"];
        EXPECT_EQ(params.value("initiator", "not an origin"), "not an origin")
            << "the page asked for " << params.value("url", "");
    }
}

TEST_F(Browser, HostileNamesAndTextsStayText) {
    const std::string script_name =
        "<script>document.documentElement.dataset.pwned='script'</script>";
    const std::string img_name =
        "'><img src=x onerror=document.documentElement.dataset.pwned='img'>";
    const std::string message = "<svg/onload=document.documentElement.dataset.pwned='svg'> & $kn";
    const std::string script = TemporaryScript("hostile.txt",
                                               "map \"<u>de_hostile</u>\" 4\n"
                                               "connect 1 2 \"" +
                                                   script_name +
                                                   "\"\n"
                                                   "connect 2 3 \"" +
                                                   img_name +
                                                   "\"\n"
                                                   "ql_prepare_hudmsg \"" +
                                                   message +
                                                   "\"\n"
                                                   "round_start\n"
                                                   "kill 2 3 headshot\n"
                                                   "kill 3 2 headshot\n");
    const PlayedPage played = Play({script}, "hostile");
    ASSERT_EQ(played.run.exit_status, 0) << played.run.err;
    const std::string dom = DumpDom(played.page);

    // The page's own script ran, and nothing else did.
    std::smatch html;
    ASSERT_TRUE(std::regex_search(dom, html, std::regex("<html[^>]*>")));
    EXPECT_EQ(html.str(), "<html lang=\"en\" class=\"js\">");
    for (const char* element : {"<img", "<svg", "<u>", "<script>document"}) {
        EXPECT_EQ(dom.find(element), std::string::npos) << element;
    }
    // Shown as written: the names in the table of players, the message as the HUD line.
    std::set<std::string> cells;
    static const std::regex kCell("<td>([^<]*)</td>");
    for (auto it = std::sregex_iterator(dom.begin(), dom.end(), kCell);
         it != std::sregex_iterator(); ++it) {
        cells.insert(Unescaped((*it)[1]));
    }
    EXPECT_TRUE(cells.count(script_name)) << dom;
    EXPECT_TRUE(cells.count(img_name));
    const std::vector<Shown> shown = FromDom(dom);
    EXPECT_EQ(shown, FromRecords(played.run.Records()));
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].title, "[QL] " + message);
}

}  // namespace
