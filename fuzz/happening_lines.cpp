// Lines of happenings: each field named, each text with its length, so that two lines are
// equal only when the happenings are.
#include "fuzz/happening_lines.h"

#include "fuzz/fuzz_harness.h"

namespace fuzz {

namespace {

std::string Text(const std::string& text) {
    return std::to_string(text.size()) + ":[" + text + "]";
}

const size_t kLongestTitle = 127;

Line Plain(std::string text) {
    Line line;
    line.text = std::move(text);
    return line;
}  // the title buffer's 128 bytes, less the terminating zero

std::string HudHead(int slot, int userid, int kind, const std::string& name, bool by_plugin) {
    return "hud slot " + std::to_string(slot) + " userid " + std::to_string(userid) + " kind " +
           std::to_string(kind) + " record " + Text(name) +
           (by_plugin ? " from the plug-in" : " from another sender");
}

std::string ColorText(int r, int g, int b, int a) {
    return "color " + std::to_string(r) + "," + std::to_string(g) + "," + std::to_string(b) + "," +
           std::to_string(a);
}

}  // namespace

Line LineOf(const standin::Happening& happening) {
    Line line;
    if (const auto* request = std::get_if<standin::FactoryRequest>(&happening)) {
        line = RequestLine(request->factory == standin::Factory::kGame, request->version,
                           request->given);
    } else if (const auto* registered = std::get_if<standin::RegisterCall>(&happening)) {
        line = RegisterLine(registered->name, registered->flags);
    } else if (const auto* listener = std::get_if<standin::ListenerCall>(&happening)) {
        line = ListenerLine(listener->subscribe);
    } else if (const auto* console = std::get_if<standin::ConsoleText>(&happening)) {
        line = ConsoleLine(console->level == CONSOLE_WARNING, console->text);
    } else if (const auto* command = std::get_if<standin::ClientCommandReceived>(&happening)) {
        line = CommandLine(command->slot, command->userid, command->text);
    } else if (const auto* hud = std::get_if<standin::HudReceived>(&happening)) {
        line.hud = true;
        line.text = HudHead(hud->slot, hud->userid, hud->kind, hud->name, hud->sent_by_plugin);
        bool title_taken = false;
        for (const standin::HudKey& key : hud->keys) {
            line.text += " key " + Text(key.name);
            switch (key.type) {
                case KeyValues::TYPE_STRING:
                    if (key.name == "title" && !title_taken) {
                        // The first title is compared apart; a second one stays in the text.
                        line.title = key.text;
                        title_taken = true;
                        line.text += " title";
                    } else {
                        line.text += " text " + Text(key.text);
                    }
                    break;
                case KeyValues::TYPE_INT:
                    line.text += " int " + std::to_string(key.integer);
                    break;
                case KeyValues::TYPE_COLOR:
                    line.text +=
                        " " + ColorText(key.color.r(), key.color.g(), key.color.b(), key.color.a());
                    break;
                default:
                    line.text += " type " + std::to_string(static_cast<int>(key.type));
                    break;
            }
        }
    } else if (const auto* notice = std::get_if<standin::ChangeNotice>(&happening)) {
        line = NoticeLine(notice->name, notice->old_value, notice->value);
    } else if (const auto* loaded = std::get_if<standin::PluginLoaded>(&happening)) {
        line = LoadedLine(loaded->ok);
    } else if (std::holds_alternative<standin::PluginUnloaded>(happening)) {
        line = UnloadedLine();
    } else if (const auto* fault = std::get_if<standin::EngineFault>(&happening)) {
        Fail("engine fault: " + fault->text);
    }
    return line;
}

Line RequestLine(bool game_factory, const std::string& version, bool given) {
    return Plain(std::string("request ") + (game_factory ? "game " : "engine ") + Text(version) +
                 (given ? " given" : " withheld"));
}

Line RegisterLine(const std::string& name, int flags) {
    return Plain("register " + Text(name) + " flags " + std::to_string(flags));
}

Line ListenerLine(bool subscribe) { return Plain(subscribe ? "subscribe" : "unsubscribe"); }

Line ConsoleLine(bool warning, const std::string& text) {
    return Plain(std::string("console ") + (warning ? "warning " : "msg ") + Text(text));
}

Line NoticeLine(const std::string& name, const std::string& old_value, const std::string& value) {
    return Plain("notice " + Text(name) + " old " + Text(old_value) + " value " + Text(value));
}

Line LoadedLine(bool ok) { return Plain(ok ? "plug-in loaded" : "plug-in load failed"); }

Line UnloadedLine() { return Plain("plug-in unloaded"); }

Line CommandLine(int slot, int userid, const std::string& text) {
    return Plain("command slot " + std::to_string(slot) + " userid " + std::to_string(userid) +
                 " " + Text(text));
}

Line HudLine(int slot, int userid, const std::string* title, const int (&rgba)[4], int time) {
    Line line;
    line.hud = true;
    line.text = HudHead(slot, userid, 0, "menu", true) + " key " + Text("title") + " title" +
                " key " + Text("msg") + " text " + Text("") + " key " + Text("color") + " " +
                ColorText(rgba[0], rgba[1], rgba[2], rgba[3]) + " key " + Text("level") + " int 2" +
                " key " + Text("time") + " int " + std::to_string(time);
    line.title_open = title == nullptr;
    if (title) line.title = *title;
    return line;
}

bool Matches(const Line& predicted, const Line& seen) {
    if (predicted.text != seen.text || predicted.hud != seen.hud) return false;
    if (!predicted.hud) return true;
    if (!predicted.title_open) return predicted.title == seen.title;
    // Only the shape: the prefix, and no more than the buffer holds.
    return seen.title.compare(0, 5, "[QL] ") == 0 && seen.title.size() <= kLongestTitle;
}

std::string Shown(const Line& line) {
    std::string shown = fuzz::Shown(line.text);
    if (line.hud) shown += line.title_open ? " title (open)" : " title " + fuzz::Shown(line.title);
    return shown;
}

}  // namespace fuzz
