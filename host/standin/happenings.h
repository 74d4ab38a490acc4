// What the stand-in engine records, in the order it happens: every call the plug-in makes
// on the engine, and every plug-in load and unload.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "engine/sdk/Color.h"
#include "engine/sdk/KeyValues.h"
#include "host/standin/tier0/console_hook.h"

namespace standin {

enum class Factory { kEngine, kGame };

struct FactoryRequest {
    Factory factory;
    std::string version;
    bool given;
};

struct RegisterCall {
    std::string name;
    int flags;
};

struct ListenerCall {
    bool subscribe;
};

struct ConsoleText {
    ConsoleLevel level;
    std::string text;  // exactly as printed, newline included
};

// A client command as the client runs it, after formatting.
struct ClientCommandReceived {
    int slot;  // -1 for an edict that is no client slot of the current level
    int userid;
    std::string text;
};

struct HudKey {
    std::string name;
    KeyValues::types_t type;
    std::string text;  // TYPE_STRING
    int integer = 0;   // TYPE_INT
    Color color;       // TYPE_COLOR
};

// A create-message as the client receives it: the record's name and keys in order.
struct HudReceived {
    int slot;
    int userid;
    int kind;
    std::string name;
    std::vector<HudKey> keys;
    bool sent_by_plugin;  // the sender was the loaded plug-in object

    const HudKey* Key(const std::string& key_name) const {
        for (const HudKey& key : keys) {
            if (key.name == key_name) return &key;
        }
        return nullptr;
    }
};

// What the console hears from a variable's own code after its text changed (vstdlib's
// GetCVarIF, then CallGlobalChangeCallback): the variable's name, its text before and after.
struct ChangeNotice {
    std::string name;
    std::string old_value;
    std::string value;
};

struct PluginLoaded {
    std::string path;
    bool ok;
};

struct PluginUnloaded {};

// A call the plug-in had no business making, such as one through a slot of an engine
// interface that it never uses: a fault of the plug-in, named by interface, slot and method.
struct EngineFault {
    std::string text;
};

// A callback of a client's life the engine made: ClientConnect, NetworkIDValidated,
// ClientPutInServer, ClientActive, ClientSettingsChanged, ClientCommand, ClientDisconnect,
// OnQueryCvarValueFinished; what the plug-in answered when it answers (result: "continue",
// "override", "stop"; refused: the reason a connect was refused, "" when it was not).
struct ClientCallback {
    std::string name;
    int slot;
    int userid;
    std::string detail;  // the command's text, the queried variable and its answer
    std::string result;
    std::string refused;
};

// Text the plug-in printed in one client's console (ClientPrintf).
struct ClientPrinted {
    int slot;
    int userid;
    std::string text;
};

// Text the plug-in wrote into the server's log (LogPrint).
struct LogPrinted {
    std::string text;
};

// Text the plug-in queued for the server's console (ServerCommand, InsertServerCommand);
// the console runs it at the end of the frame.
struct ServerCommandQueued {
    std::string text;
};

// A user message as its clients receive it: the game's type, its name when the stand-in
// knows it, the texts its body holds, decoded, and the slots it went to.
struct UserMessageSent {
    int type;
    std::string name;
    std::vector<int> slots;
    std::vector<std::string> texts;
    std::string bytes;  // the body in hexadecimal, for a type the stand-in cannot decode
};

// With several plug-ins loaded, the engine turns to another: what follows is its doing.
struct PluginTurn {
    int index;  // as plugin_print numbers them
};

using Happening = std::variant<FactoryRequest, RegisterCall, ListenerCall, ConsoleText,
                               ClientCommandReceived, HudReceived, ChangeNotice, PluginLoaded,
                               PluginUnloaded, EngineFault, ClientCallback, ClientPrinted,
                               LogPrinted, ServerCommandQueued, UserMessageSent, PluginTurn>;

}  // namespace standin
