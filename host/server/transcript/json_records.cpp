// Turns the engine's records and the console's printouts into --json records.
#include "host/server/transcript/json_records.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <type_traits>

#include "host/server/transcript/json_writer.h"

namespace host {

namespace {

// The SDK hands out texts that may in principle be null; a record holds "" then.
std::string_view Text(const char* text) { return text ? text : ""; }

// Only kEngine is tested, so a factory value added later would be written as "game" without a
// compile error.
const char* FactoryName(standin::Factory factory) {
    return factory == standin::Factory::kEngine ? "engine" : "game";
}

// Each path through here appends exactly one JSON value. The caller has already written the key's
// name, so a path that appended nothing would leave a name without a value and break the record.
void AppendHudValue(const standin::HudKey& key, std::string& out) {
    switch (key.type) {
        case KeyValues::TYPE_STRING:
            AppendJsonString(key.text, out);
            return;
        case KeyValues::TYPE_INT:
            AppendJsonNumber(key.integer, out);
            return;
        // A colour becomes an array of its four channels in the order red, green, blue, alpha: a
        // half transparent red of 255, 0, 0, 128 is written as [255,0,0,128].
        case KeyValues::TYPE_COLOR: {
            const std::array<int, 4> parts = {key.color.r(), key.color.g(), key.color.b(),
                                              key.color.a()};
            out += '[';
            for (size_t i = 0; i < parts.size(); ++i) {
                if (i) out += ',';
                AppendJsonNumber(parts[i], out);
            }
            out += ']';
            return;
        }
        default:
            break;
    }
    // Types without a case above end up here. The null keeps the record valid and still shows that
    // the key was present.
    out += "null";
}

}  // namespace

void AppendClientRecordStart(const char* type, int slot, int userid, std::string& line) {
    // Written for every client of every announcement: the fixed parts as they are.
    line += R"({"type":")";
    // The type goes in without escaping, so it must hold no quote, backslash or control character.
    // The callers pass the literals "hud" and "command".
    line += type;
    line += R"(","slot":)";
    AppendJsonNumber(slot, line);
    line += R"(,"userid":)";
    AppendJsonNumber(userid, line);
}

// Reads only the kind, name and keys of the message, never its slot or userid, because the text
// made here is reused for other clients. A field that differs between clients belongs in
// AppendClientRecordStart instead.
void AppendHudRecordRest(const standin::HudReceived& hud, std::string& rest) {
    JsonObjectWriter record = JsonObjectWriter::Continuing(rest);
    record.Number("kind", hud.kind).Text("name", hud.name);
    // The array lists every key name in order, repeated and clashing ones included, so a reader
    // can tell that a key was there even when its value is left out below. It is written by hand
    // into the string that Name returns, so it must be closed before the next field starts.
    std::string& keys = record.Name("keys");
    keys += '[';
    for (size_t i = 0; i < hud.keys.size(); ++i) {
        if (i) keys += ',';
        AppendJsonString(hud.keys[i].name, keys);
    }
    keys += ']';
    // Each key's value under the key's name, the first of a name only; the record's own
    // fields keep theirs.
    static constexpr std::string_view kOwnFields[] = {"type", "slot", "userid",
                                                      "kind", "name", "keys"};
    // With the keys title, color, title and name, the "keys" array shows all four, but only the
    // first title and color get a field of their own: the second title is a repeat, and name would
    // clash with the message's own name.
    for (size_t i = 0; i < hud.keys.size(); ++i) {
        const std::string& name = hud.keys[i].name;
        // A JSON object should not hold the same name twice. The second search covers only the
        // keys before this one, so it is empty for i = 0 and the first of several equal names
        // wins. Names are compared exactly, so a key called "Name" does not clash with "name".
        const bool taken =
            std::find(std::begin(kOwnFields), std::end(kOwnFields), name) != std::end(kOwnFields) ||
            std::any_of(hud.keys.begin(), hud.keys.begin() + static_cast<std::ptrdiff_t>(i),
                        [&name](const standin::HudKey& earlier) { return earlier.name == name; });
        // Name is called only for a key that will be written, since it puts the key's name in the
        // record and a value must follow it.
        if (!taken) AppendHudValue(hud.keys[i], record.Name(name));
    }
    record.End();
}

// The result depends on the command's text alone. JsonTranscript::WriteCommand relies on that when
// it compares only texts to decide on reuse, so a field added here has to join that comparison.
void AppendCommandRecordRest(const standin::ClientCommandReceived& command, std::string& rest) {
    JsonObjectWriter::Continuing(rest).Text("text", command.text).End();
}

// The branch is chosen at compile time for each alternative of the variant, so a branch may use
// members that only its own type has. HUD messages and commands are joined from their two halves;
// every other kind opens its own object and shares the End at the bottom.
void AppendHappeningRecord(const standin::Happening& happening, std::string& line) {
    std::visit(
        [&line](const auto& item) {
            using Kind = std::decay_t<decltype(item)>;
            if constexpr (std::is_same_v<Kind, standin::HudReceived>) {
                AppendClientRecordStart("hud", item.slot, item.userid, line);
                AppendHudRecordRest(item, line);
            } else if constexpr (std::is_same_v<Kind, standin::ClientCommandReceived>) {
                AppendClientRecordStart("command", item.slot, item.userid, line);
                AppendCommandRecordRest(item, line);
            } else {
                JsonObjectWriter record(line);
                if constexpr (std::is_same_v<Kind, standin::FactoryRequest>) {
                    record.Text("type", "request")
                        .Text("factory", FactoryName(item.factory))
                        .Text("version", item.version)
                        .Boolean("given", item.given);
                } else if constexpr (std::is_same_v<Kind, standin::RegisterCall>) {
                    record.Text("type", "register")
                        .Text("name", item.name)
                        .Number("flags", item.flags);
                } else if constexpr (std::is_same_v<Kind, standin::ListenerCall>) {
                    record.Text("type", "listener")
                        .Text("op", item.subscribe ? "subscribe" : "unsubscribe");
                } else if constexpr (std::is_same_v<Kind, standin::ConsoleText>) {
                    // Every level other than CONSOLE_WARNING is written as "msg".
                    record.Text("type", "console")
                        .Text("level", item.level == CONSOLE_WARNING ? "warning" : "msg")
                        .Text("text", item.text);
                } else if constexpr (std::is_same_v<Kind, standin::ChangeNotice>) {
                    record.Text("type", "notice")
                        .Text("name", item.name)
                        .Text("old", item.old_value)
                        .Text("value", item.value);
                } else if constexpr (std::is_same_v<Kind, standin::PluginLoaded>) {
                    record.Text("type", "load").Text("path", item.path).Boolean("ok", item.ok);
                } else if constexpr (std::is_same_v<Kind, standin::PluginUnloaded>) {
                    record.Text("type", "unload");
                } else if constexpr (std::is_same_v<Kind, standin::ClientCallback>) {
                    record.Text("type", "callback")
                        .Text("name", item.name)
                        .Number("slot", item.slot)
                        .Number("userid", item.userid)
                        .Text("detail", item.detail);
                    // These two fields are left out when empty, so a reader of the records must
                    // take a missing field as no text.
                    if (!item.result.empty()) record.Text("result", item.result);
                    if (!item.refused.empty()) record.Text("refused", item.refused);
                } else if constexpr (std::is_same_v<Kind, standin::ClientPrinted>) {
                    record.Text("type", "print")
                        .Number("slot", item.slot)
                        .Number("userid", item.userid)
                        .Text("text", item.text);
                } else if constexpr (std::is_same_v<Kind, standin::LogPrinted>) {
                    record.Text("type", "log").Text("text", item.text);
                } else if constexpr (std::is_same_v<Kind, standin::ServerCommandQueued>) {
                    record.Text("type", "server_command").Text("text", item.text);
                } else if constexpr (std::is_same_v<Kind, standin::UserMessageSent>) {
                    record.Text("type", "usermessage").Number("msg_type", item.type);
                    record.Text("name", item.name);
                    // Slots 1 and 4 give "slots":[1,4], and an empty list gives [] rather than a
                    // missing field. The same holds for texts below.
                    std::string& slots = record.Name("slots");
                    slots += '[';
                    for (size_t i = 0; i < item.slots.size(); ++i) {
                        if (i) slots += ',';
                        AppendJsonNumber(item.slots[i], slots);
                    }
                    slots += ']';
                    std::string& texts = record.Name("texts");
                    texts += '[';
                    for (size_t i = 0; i < item.texts.size(); ++i) {
                        if (i) texts += ',';
                        AppendJsonString(item.texts[i], texts);
                    }
                    texts += ']';
                    // Unlike the two arrays, bytes is left out altogether when there is nothing to
                    // show.
                    if (!item.bytes.empty()) record.Text("bytes", item.bytes);
                } else if constexpr (std::is_same_v<Kind, standin::PluginTurn>) {
                    record.Text("type", "turn").Number("plugin", item.index);
                } else {
                    // The last branch accepts whatever is left, so this check stops the build when
                    // a new kind of happening is added without a branch, instead of letting it
                    // pass as a fault.
                    static_assert(std::is_same_v<Kind, standin::EngineFault>);
                    record.Text("type", "fault").Text("text", item.text);
                }
                record.End();
            }
        },
        happening);
}

// The current and default values are written as JSON strings even when they look like numbers, so
// a value of 1 appears as "1"; only the flags are a number.
void AppendVariableRecord(const ConVar& variable, std::string& line) {
    JsonObjectWriter(line)
        .Text("type", "cvar")
        .Text("name", Text(variable.GetName()))
        .Text("value", Text(variable.GetString()))
        .Text("default", Text(variable.GetDefault()))
        .Number("flags", variable.GetFlags())
        .Text("help", Text(variable.GetHelpText()))
        .End();
}

void AppendPluginRecord(int index, const std::string& description, std::string& line) {
    JsonObjectWriter(line)
        .Text("type", "plugin")
        .Number("index", index)
        .Text("description", description)
        .End();
}

void AppendEchoRecord(const std::string& text, std::string& line) {
    JsonObjectWriter(line).Text("type", "echo").Text("text", text).End();
}

namespace {

// Shared by error and skipped records, which differ only in their type. Here line_number is the
// position in the source file, while line is the output being appended to.
void AppendPlacedRecord(const char* type, const std::string& file, long long line_number,
                        const std::string& text, std::string& line) {
    JsonObjectWriter(line)
        .Text("type", type)
        .Text("file", file)
        .Number("line", line_number)
        .Text("text", text)
        .End();
}

}  // namespace

void AppendErrorRecord(const std::string& file, long long line_number, const std::string& text,
                       std::string& line) {
    AppendPlacedRecord("error", file, line_number, text, line);
}

void AppendSkippedRecord(const std::string& file, long long line_number, const std::string& text,
                         std::string& line) {
    AppendPlacedRecord("skipped", file, line_number, text, line);
}

}  // namespace host
