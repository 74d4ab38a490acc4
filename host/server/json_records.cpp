// Turns the engine's records and the console's printouts into --json records.
#include "host/server/json_records.h"

#include <type_traits>

namespace host {

namespace {

// The SDK hands out texts that may in principle be null; a record holds "" then.
std::string Text(const char* text) { return text ? text : ""; }

const char* FactoryName(standin::Factory factory) {
    return factory == standin::Factory::kEngine ? "engine" : "game";
}

// The JSON type follows the key's type: a string, a number, or for a colour an array of four in
// the order red, green, blue, alpha.
JsonRecord HudValue(const standin::HudKey& key) {
    switch (key.type) {
        case KeyValues::TYPE_STRING:
            return key.text;
        case KeyValues::TYPE_INT:
            return key.integer;
        case KeyValues::TYPE_COLOR:
            return JsonRecord::array({key.color.r(), key.color.g(), key.color.b(), key.color.a()});
        default:
            break;
    }
    // Types without a case above become JSON null, so the key still appears in the record.
    return nullptr;
}

// Builds the record in two passes over the keys: first their names as a list, then their values as
// fields.
JsonRecord HudRecord(const standin::HudReceived& hud) {
    // "keys" starts as an explicit empty array, so a message without keys still carries a list.
    JsonRecord record = {{"type", "hud"},    {"slot", hud.slot}, {"userid", hud.userid},
                         {"kind", hud.kind}, {"name", hud.name}, {"keys", JsonRecord::array()}};
    // Every name goes in, in order and with repeats, even when the loop below does not write its
    // value.
    for (const standin::HudKey& key : hud.keys) record["keys"].push_back(key.name);
    // Each key's value under the key's name; the record's own fields keep theirs.
    for (const standin::HudKey& key : hud.keys) {
        // A key called "type" or "slot" would otherwise overwrite the record's own field; it is
        // then seen in "keys" only. The same test makes the first of two keys with one name win.
        if (!record.contains(key.name)) record[key.name] = HudValue(key);
    }
    return record;
}

}  // namespace

// Picks the record's shape at compile time for each type a happening can hold. The "type" field
// comes first in every record and tells a reader which other fields to expect.
JsonRecord ToJson(const standin::Happening& happening) {
    return std::visit(
        [](const auto& item) -> JsonRecord {
            using Kind = std::decay_t<decltype(item)>;
            // The visitor gets a const reference; without the decay above, none of these
            // comparisons would hold.
            if constexpr (std::is_same_v<Kind, standin::FactoryRequest>) {
                return {{"type", "request"},
                        {"factory", FactoryName(item.factory)},
                        {"version", item.version},
                        {"given", item.given}};
            } else if constexpr (std::is_same_v<Kind, standin::RegisterCall>) {
                return {{"type", "register"}, {"name", item.name}, {"flags", item.flags}};
            } else if constexpr (std::is_same_v<Kind, standin::ListenerCall>) {
                return {{"type", "listener"}, {"op", item.subscribe ? "subscribe" : "unsubscribe"}};
            } else if constexpr (std::is_same_v<Kind, standin::ConsoleText>) {
                // Any level other than CONSOLE_WARNING is written as "msg".
                return {{"type", "console"},
                        {"level", item.level == CONSOLE_WARNING ? "warning" : "msg"},
                        {"text", item.text}};
            } else if constexpr (std::is_same_v<Kind, standin::ClientCommandReceived>) {
                return {{"type", "command"},
                        {"slot", item.slot},
                        {"userid", item.userid},
                        {"text", item.text}};
            } else if constexpr (std::is_same_v<Kind, standin::HudReceived>) {
                return HudRecord(item);
            } else if constexpr (std::is_same_v<Kind, standin::PluginLoaded>) {
                return {{"type", "load"}, {"path", item.path}, {"ok", item.ok}};
            } else if constexpr (std::is_same_v<Kind, standin::PluginUnloaded>) {
                return {{"type", "unload"}};
            } else {
                // Checked only for a type that no branch above took. A new alternative of the
                // variant without its own branch stops the build here instead of going out as a
                // fault.
                static_assert(std::is_same_v<Kind, standin::EngineFault>);
                return {{"type", "fault"}, {"text", item.text}};
            }
        },
        happening);
}

// Value and default stay text even when the variable holds a number; the flags are written as an
// integer.
JsonRecord VariableRecord(const ConVar& variable) {
    return {{"type", "cvar"},
            {"name", Text(variable.GetName())},
            {"value", Text(variable.GetString())},
            {"default", Text(variable.GetDefault())},
            {"flags", variable.GetFlags()},
            {"help", Text(variable.GetHelpText())}};
}

JsonRecord PluginRecord(int index, const std::string& description) {
    return {{"type", "plugin"}, {"index", index}, {"description", description}};
}

JsonRecord EchoRecord(const std::string& text) { return {{"type", "echo"}, {"text", text}}; }

JsonRecord ErrorRecord(const std::string& file, int line, const std::string& text) {
    return {{"type", "error"}, {"file", file}, {"line", line}, {"text", text}};
}

std::string JsonLine(const JsonRecord& record) {
    return record.dump(-1, ' ', false, JsonRecord::error_handler_t::replace);
}

}  // namespace host
