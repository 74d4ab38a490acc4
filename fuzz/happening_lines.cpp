// Lines of happenings: each field named, each text with its length, so that two lines are
// equal only when the happenings are.
#include "fuzz/happening_lines.h"

#include <charconv>

#include "fuzz/fuzz_harness.h"

namespace fuzz {

namespace {

const size_t kLongestTitle = 127;  // the title buffer's 128 bytes, less the terminating zero

// A line's text, built in one buffer: every engine call of every input makes two lines.
class Text {
public:
    Text() { m_Text.reserve(200); }
    // Words go in bare, so this is for fixed text. A std::string takes the overload that adds its
    // length; passing its c_str() instead would lose that.
    Text& operator<<(const char* words) {
        m_Text += words;
        return *this;
    }
    // The longest long long takes 20 characters with its sign, so the buffer suffices. to_chars
    // writes no terminating zero; its ptr marks where the digits end.
    Text& operator<<(long long number) {
        char digits[24];
        m_Text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
        return *this;
    }
    // A text with its length, so that no text can pass for another with the fields around it.
    Text& operator<<(const std::string& text) {
        *this << static_cast<long long>(text.size()) << ":[";
        // "title" becomes 5:[title], an empty text 0:[] and "a]" becomes 2:[a]]: the count, not
        // the bracket, says where the text ends.
        m_Text += text;
        m_Text += ']';
        return *this;
    }
    // Moves the buffer out, so the Text is spent afterwards; the line builders call it last, on a
    // temporary.
    Line Plain() { return Plain(std::move(m_Text)); }
    static Line Plain(std::string text) {
        Line line;
        line.text = std::move(text);
        return line;
    }
    std::string& Own() { return m_Text; }

private:
    std::string m_Text;
};

// Shared by LineOf and HudLine so that a seen and a predicted message are spelled alike. A
// prediction passes kind 0 and by_plugin true, so a message from another sender cannot match it.
void HudHead(Text& text, int slot, int userid, int kind, const std::string& name, bool by_plugin) {
    text << "hud slot " << slot << " userid " << userid << " kind " << kind << " record " << name
         << (by_plugin ? " from the plug-in" : " from another sender");
}

void ColorText(Text& text, int r, int g, int b, int a) {
    text << "color " << r << "," << g << "," << b << "," << a;
}

}  // namespace

// Apart from HUD messages, happenings become lines through the same builders that a prediction
// calls, which keeps the two spellings equal.
Line LineOf(const standin::Happening& happening) {
    if (const auto* request = std::get_if<standin::FactoryRequest>(&happening)) {
        return RequestLine(request->factory == standin::Factory::kGame, request->version,
                           request->given);
    } else if (const auto* registered = std::get_if<standin::RegisterCall>(&happening)) {
        return RegisterLine(registered->name, registered->flags);
    } else if (const auto* listener = std::get_if<standin::ListenerCall>(&happening)) {
        return ListenerLine(listener->subscribe);
    } else if (const auto* console = std::get_if<standin::ConsoleText>(&happening)) {
        return ConsoleLine(console->level == CONSOLE_WARNING, console->text);
    } else if (const auto* command = std::get_if<standin::ClientCommandReceived>(&happening)) {
        return CommandLine(command->slot, command->userid, command->text);
    } else if (const auto* hud = std::get_if<standin::HudReceived>(&happening)) {
        Line line;
        line.hud = true;
        Text text;
        HudHead(text, hud->slot, hud->userid, hud->kind, hud->name, hud->sent_by_plugin);
        // Keys are written in the order received and with their types, so an extra, missing, moved
        // or retyped key changes the text. A second title holding "abc" adds " key 5:[title] text
        // 3:[abc]", which no HudLine contains.
        bool title_taken = false;
        for (const standin::HudKey& key : hud->keys) {
            text << " key " << key.name;
            switch (key.type) {
                case KeyValues::TYPE_STRING:
                    if (key.name == "title" && !title_taken) {
                        // The first title is compared apart; a second one stays in the text.
                        line.title = key.text;
                        title_taken = true;
                        text << " title";
                    } else {
                        text << " text " << key.text;
                    }
                    break;
                case KeyValues::TYPE_INT:
                    text << " int " << key.integer;
                    break;
                case KeyValues::TYPE_COLOR:
                    text << " ";
                    ColorText(text, key.color.r(), key.color.g(), key.color.b(), key.color.a());
                    break;
                default:
                    // The type's number goes in without the value. That is enough to differ from a
                    // HudLine, whose keys are strings, numbers and a color.
                    text << " type " << static_cast<int>(key.type);
                    break;
            }
        }
        line.text = std::move(text.Own());
        return line;
    } else if (const auto* notice = std::get_if<standin::ChangeNotice>(&happening)) {
        return NoticeLine(notice->name, notice->old_value, notice->value);
    } else if (const auto* loaded = std::get_if<standin::PluginLoaded>(&happening)) {
        return LoadedLine(loaded->ok);
    } else if (std::holds_alternative<standin::PluginUnloaded>(happening)) {
        return UnloadedLine();
    } else if (const auto* fault = std::get_if<standin::EngineFault>(&happening)) {
        Fail("engine fault: " + fault->text);
    }
    // A happening not handled above gives an empty line with hud false.
    return Line{};
}

Line RequestLine(bool game_factory, const std::string& version, bool given) {
    return (Text() << "request " << (game_factory ? "game " : "engine ") << version
                   << (given ? " given" : " withheld"))
        .Plain();
}

Line RegisterLine(const std::string& name, int flags) {
    return (Text() << "register " << name << " flags " << flags).Plain();
}

Line ListenerLine(bool subscribe) { return Text::Plain(subscribe ? "subscribe" : "unsubscribe"); }

Line ConsoleLine(bool warning, const std::string& text) {
    return (Text() << "console " << (warning ? "warning " : "msg ") << text).Plain();
}

Line NoticeLine(const std::string& name, const std::string& old_value, const std::string& value) {
    return (Text() << "notice " << name << " old " << old_value << " value " << value).Plain();
}

Line LoadedLine(bool ok) { return Text::Plain(ok ? "plug-in loaded" : "plug-in load failed"); }

Line UnloadedLine() { return Text::Plain("plug-in unloaded"); }

Line CommandLine(int slot, int userid, const std::string& text) {
    return (Text() << "command slot " << slot << " userid " << userid << " " << text).Plain();
}

Line HudLine(int slot, int userid, const std::string* title, const int (&rgba)[4], int time) {
    // These are std::string, not literals, so that they take the overload with a length. LineOf
    // writes key names that way, and a bare title would not equal 5:[title].
    static const std::string kTitle = "title", kMsg = "msg", kEmpty, kColor = "color",
                             kLevel = "level", kTime = "time", kMenu = "menu";
    Text text;
    HudHead(text, slot, userid, 0, kMenu, true);
    // Must follow LineOf's spelling to the space. With color 255,0,0,100 and time 5 the text ends
    // in " key 5:[color] color 255,0,0,100 key 5:[level] int 2 key 4:[time] int 5".
    text << " key " << kTitle << " title key " << kMsg << " text " << kEmpty << " key " << kColor
         << " ";
    ColorText(text, rgba[0], rgba[1], rgba[2], rgba[3]);
    text << " key " << kLevel << " int 2 key " << kTime << " int " << time;
    Line line;
    line.hud = true;
    line.text = std::move(text.Own());
    // The text says " title" whether or not the title is known, so an open title still has the
    // rest of the message compared exactly.
    line.title_open = title == nullptr;
    if (title) line.title = *title;
    return line;
}

// The order of the arguments matters, since title_open is read from predicted alone. For an open
// title, compare takes what there is, so a seen "[QL" fails; with the prefix, 127 bytes pass and
// 128 do not.
bool Matches(const Line& predicted, const Line& seen) {
    if (predicted.text != seen.text || predicted.hud != seen.hud) return false;
    if (!predicted.hud) return true;
    if (!predicted.title_open) return predicted.title == seen.title;
    // Only the shape: the prefix, and no more than the buffer holds.
    return seen.title.compare(0, 5, "[QL] ") == 0 && seen.title.size() <= kLongestTitle;
}

std::string Shown(const Line& line) {
    std::string shown = fuzz::Shown(line.text);
    // The text holds no title contents, so without this two HUD lines that differ in their titles
    // alone would print the same.
    if (line.hud) shown += line.title_open ? " title (open)" : " title " + fuzz::Shown(line.title);
    return shown;
}

}  // namespace fuzz
