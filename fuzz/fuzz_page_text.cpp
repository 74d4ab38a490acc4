// Fuzz target: the evening's page with hostile texts. An input gives a player's name, a
// level's, a HUD title, a sound path, a command and a setting's value; the page made with
// them has the same elements and attributes, in the same order, as the page made with plain
// letters of the same lengths in their places (a long title gets a hover text of its own),
// and is valid UTF-8 throughout.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "util/utf8.h"
#include "host/server/page/evening_page.h"

namespace {

struct Texts {
    std::string name, level, title, sound, command, value;
};

host::Evening MakeEvening(const Texts& texts) {
    host::Evening evening;
    evening.banner = texts.name + "\n";
    evening.description = texts.title;
    evening.levels = {texts.level};
    evening.rounds = {{0, 0}, {0, 1}};
    evening.origins = {{3, 2, 3, texts.command}};
    evening.texts = {texts.sound, texts.title, texts.command, "20:15:03"};
    evening.colours = {{255, 0, 0, 100}};
    evening.recipient_lists = {{texts.name, "Bob"}};
    host::Player player;
    player.userid = 2;
    player.name = texts.name;
    player.kills = 1;
    player.set_off = {{0, 1}};
    evening.players = {player};
    evening.announcements = {{1, 0, 0, 1, 0, 0, 0}, {1, 0, 0, host::kNone, host::kNone, 0, 0}};
    // A default the value never equals: the setting is always shown.
    evening.settings = {
        {"ql_headshot_sound", texts.value + "!", {{texts.value, {texts.command, 3}}}}};
    return evening;
}

// Each tag's name and the names of its attributes, in page order.
std::string Elements(const std::string& page) {
    std::string elements;
    for (size_t at = page.find('<'); at != std::string::npos; at = page.find('<', at)) {
        const size_t end = page.find('>', at);
        if (end == std::string::npos) return elements + "<unclosed";
        size_t i = at + 1;
        while (i < end && page[i] != ' ') elements += page[i++];
        // Attributes: NAME or NAME="VALUE", where no value holds a double quote.
        while (i < end) {
            while (i < end && page[i] == ' ') ++i;
            elements += ' ';
            while (i < end && page[i] != '=' && page[i] != ' ') elements += page[i++];
            if (i < end && page[i] == '=') {
                if (page[i + 1] != '"') return elements + "<unquoted";
                i = page.find('"', i + 2);
                if (i == std::string::npos || i > end) return elements + "<open quote";
                ++i;
            }
        }
        elements += '\n';
        at = end + 1;
    }
    return elements;
}

bool ValidUtf8(const std::string& text) {
    for (size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            ++i;
            continue;
        }
        size_t prefix = 0;
        const size_t length = Utf8SequenceLength(text, i, &prefix);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string FirstPage(const Texts& texts, const std::string& title) {
    std::string first;
    host::WriteEveningPages(MakeEvening(texts), {"evening.html", "", title},
                            [&first](const std::string&, const std::string& text) {
                                if (first.empty()) first = text;
                                return std::string();
                            });
    return first;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    Texts hostile;
    for (std::string* text :
         {&hostile.name, &hostile.level, &hostile.title, &hostile.sound, &hostile.command}) {
        *text = input.ConsumeRandomLengthString(64);
    }
    hostile.value = input.ConsumeRemainingBytesAsString();
    const auto letters = [](const std::string& text) { return std::string(text.size(), 'x'); };
    const Texts plain_texts{letters(hostile.name),    letters(hostile.level),
                            letters(hostile.title),   letters(hostile.sound),
                            letters(hostile.command), letters(hostile.value)};
    const std::string page = FirstPage(hostile, hostile.name);
    const std::string plain = FirstPage(plain_texts, plain_texts.name);
    if (Elements(page) != Elements(plain)) {
        std::fprintf(stderr, "the hostile page's elements:\n%s\nthe plain page's:\n%s\n",
                     Elements(page).c_str(), Elements(plain).c_str());
        std::abort();
    }
    if (!ValidUtf8(page)) {
        std::fprintf(stderr, "the page is no valid UTF-8\n");
        std::abort();
    }
    return 0;
}
