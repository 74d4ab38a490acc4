// The console's command table and what each command does to the stand-in engine.
#include "host/server/console/console.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>

#include "host/server/console/load_errors.h"
#include "host/server/console/loader_file.h"
#include "host/server/console/misplaced_package.h"
#include "host/server/console/plugin_path.h"
#include "host/server/console/script_file.h"
#include "host/server/console/tokenizer.h"
#include "host/server/ground/terminal_text.h"
#include "host/standin/shared_library.h"
#include "util/ascii_case.h"

namespace host {

namespace {

constexpr size_t kAnyNumber = static_cast<size_t>(-1);
constexpr int kDefaultMaxPlayers = 16;
constexpr int kMostMaxPlayers = 255;
// Deep enough for any real config; a file that execs itself stops here.
constexpr int kMostExecDepth = 32;

// Reads a number from low to high for the argument called what, or says why it is none.
std::string ReadNumber(const std::string& text, const char* what, int low, int high, int* value) {
    int number = 0;
    // *value is written only on success, so a caller's default survives a bad text. With low 1 and
    // high 255, both 0 and 256 give the reason.
    if (!ReadWholeNumber(text, &number) || number < low || number > high) {
        return std::string(what) + " must be a whole number from " + std::to_string(low) + " to " +
               std::to_string(high) + ", not " + QuotedValue(text);
    }
    *value = number;
    return "";
}

// KeyValues frees itself through deleteThis, so the smart pointer must not use a plain delete.
struct KeyValuesRelease {
    void operator()(KeyValues* record) const { record->deleteThis(); }
};
using EventRecord = std::unique_ptr<KeyValues, KeyValuesRelease>;

EventRecord NewEvent(const char* name) { return EventRecord(new KeyValues(name)); }

// The folder a script lives in, "" for the current folder.
std::string FolderOf(const std::string& path) {
    // "cfg/a.cfg" gives "cfg", and "a.cfg" gives "".
    return std::filesystem::path(path).parent_path().string();
}

// Goes by the ending alone, letter case ignored, so "Server.CFG" counts. The size test keeps
// size() - 4 from wrapping around on a shorter name.
bool IsCfgName(const std::string& path) {
    const std::string lower = LowerAscii(path);
    return lower.size() >= 4 && lower.compare(lower.size() - 4, 4, ".cfg") == 0;
}

// The plug-in's names are never the server's: a ql_ name unknown to the console is a mistake.
bool IsPluginName(const std::string& name) { return LowerAscii(name).rfind("ql_", 0) == 0; }

}  // namespace

// The runner holds this, so the console must stay in place for as long as the engine may still run
// queued text.
Console::Console(standin::StandInEngine& engine, Transcript& transcript)
    : m_Engine(engine), m_Transcript(transcript) {
    // What a plug-in queues runs at the end of the frame, as from the server's console.
    m_Engine.SetServerCommandRunner([this](const std::string& text) {
        RunText(text, {"(server command)", 0});
    });
}

// Names are in lower case because RunWords compares them with the lowered first word. The two
// counts are the fewest and most arguments without the command name; RunWords checks them, so
// handlers index args up to the minimum without a test of their own.
const std::vector<Console::CommandEntry>& Console::Commands() {
    static const std::vector<CommandEntry> commands = {
        {"map", 1, 2, "map NAME [MAXPLAYERS]", &Console::Map},
        {"connect", 3, 4, "connect SLOT USERID NAME [NETWORKID]", &Console::Connect},
        {"disconnect", 1, 1, "disconnect SLOT", &Console::Disconnect},
        {"rename", 2, 2, "rename SLOT NAME", &Console::Rename},
        {"event", 1, kAnyNumber, "event NAME [KEY=VALUE ...]", &Console::Event},
        {"round_start", 0, 0, "round_start", &Console::RoundStart},
        {"kill", 2, 4, "kill KILLER VICTIM [headshot] [weapon=W]", &Console::Kill},
        {"team", 2, 2, "team SLOT TEAM", &Console::Team},
        {"client_command", 2, kAnyNumber, "client_command SLOT COMMAND [ARGUMENT ...]",
         &Console::ClientCommand},
        {"client_cvar", 3, 3, "client_cvar SLOT NAME VALUE", &Console::ClientVariable},
        {"wait", 1, 1, "wait SECONDS", &Console::Wait},
        {"cvarlist", 0, 1, "cvarlist [PREFIX]", &Console::CvarList},
        {"exec", 1, 1, "exec FILE", &Console::Exec},
        {"plugin_load", 1, 1, "plugin_load PATH", &Console::PluginLoad},
        {"plugin_unload", 0, 1, "plugin_unload [N]", &Console::PluginUnload},
        {"plugin_pause", 0, 1, "plugin_pause [N]", &Console::PluginPause},
        {"plugin_unpause", 0, 1, "plugin_unpause [N]", &Console::PluginUnpause},
        {"plugin_print", 0, 0, "plugin_print", &Console::PluginPrint},
        {"echo", 0, kAnyNumber, "echo TEXT", &Console::Echo},
        {"quit", 0, 0, "quit", &Console::Quit},
    };
    return commands;
}

// --- Running ----------------------------------------------------------------------------------

void Console::Fail(const SourcePlace& place, const std::string& text) {
    // Nothing here resets the flag: one failure marks the whole run.
    m_AnyFailed = true;
    m_Transcript.Error(place, text);
}

// LoadPlugin only returns its reason, so the failure is reported here. CommandFinished follows in
// both cases and closes the load as a step of its own in the transcript.
bool Console::LoadAtStart(const std::string& path) {
    const std::string error = LoadPlugin(path, kCommandLine);
    if (!error.empty()) Fail(kCommandLine, error);
    m_Transcript.CommandFinished();
    return error.empty();
}

bool Console::CheckScripts(const std::vector<std::string>& paths) {
    bool all_runnable = true;
    // Goes on after a bad script, so one run names all that cannot be used.
    for (const std::string& path : paths) {
        const std::string problem = CommandLineFileProblem(path);
        if (problem.empty()) continue;
        Fail(kCommandLine, "cannot run the script " + QuotedValue(path) + ": " + problem);
        all_runnable = false;
    }
    m_Transcript.Flush();
    return all_runnable;
}

void Console::RunScript(const std::string& path) {
    if (path == "-") {
        RunStandardInput(IsTerminal(stdin));
        return;
    }
    InputFile file;
    const std::string problem = OpenScriptFile(path, &file);
    if (!problem.empty()) {
        Fail({path, 0}, "cannot run the script " + QuotedValue(path) + ": " + problem);
        return;
    }
    // The line starts at 0 and RunStream counts up before it reads commands, so the first line is
    // reported as 1. Depth 0 marks the outermost file. The last value makes RunWords skip unknown
    // server commands, instead of failing them, in a file named *.cfg.
    RunStream(file, Place{{path, 0}, FolderOf(path), 0, IsCfgName(path)}, false);
}

void Console::RunStandardInput(bool interactive) {
    RunStream(std::cin, Place{{"<stdin>", 0}, "", 0}, interactive);
}

// place is a copy: a nested file counts its own lines, and the outer file's count is intact when
// exec returns.
void Console::RunStream(std::istream& in, Place place, bool interactive) {
    std::string line;
    while (!Quitting()) {
        if (interactive) {
            // Flushed first, so that earlier results are out before the prompt appears.
            m_Transcript.Flush();
            std::cerr << "] " << std::flush;
        }
        const LineRead read = ReadLine(in, &line);
        if (read == LineRead::kEnd) {
            if (interactive) std::cerr << "\n";  // end of input typed at the prompt
            break;
        }
        // Counted before the length check, so that a skipped line still moves the numbers of those
        // after it.
        ++place.source.line;
        if (read == LineRead::kTooLong) {
            Fail(place.source,
                 "a line of more than " + std::to_string(kMostLineBytes) + " bytes; it is skipped");
            m_Transcript.CommandFinished();
            continue;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (const ConsoleCommand& command : SplitLine(line)) {
            // A quit earlier on the same line stops the commands after it.
            if (Quitting()) break;
            m_Transcript.CommandFrom(place.source, command.text);
            // A typed command is on the screen already; echo shows its own text.
            if (!interactive &&
                (command.words.empty() || LowerAscii(command.words.front()) != "echo")) {
                m_Transcript.CommandStarted(command.text);
            }
            if (!command.error.empty()) {
                Fail(place.source, command.error);
            } else {
                RunWords(command.words, place);
            }
            // Each command takes the server one frame.
            m_Engine.RunFrames(1);
            // Comes after the frame, so that what the frame prints, queued server commands
            // included, still belongs to this command. A command that failed gets its frame and
            // its end here too.
            m_Transcript.CommandFinished();
        }
    }
}

namespace {

// The place of the command running now, kept as text for a crash report (see CurrentPlace).
char g_current_place[512] = "";

void SetCurrentPlace(const SourcePlace& place) {
    // snprintf cuts a long place at 511 characters and still ends the text with a zero. The fixed
    // buffer can be read without allocating, which matters in a crash.
    std::snprintf(g_current_place, sizeof(g_current_place), "%s:%lld", place.file.c_str(),
                  static_cast<long long>(place.line));
}

}  // namespace

// The pointer stays valid for the whole run, but the text behind it changes with each RunWords;
// before the first one it is empty.
const char* Console::CurrentPlace() { return g_current_place; }

void Console::SetGameFolder(const std::string& folder) {
    m_GameFolder = folder;
    // The name the server gives its game folder (GetGameDir): the folder's own name.
    std::filesystem::path path(folder);
    // "srv/game/" ends in a separator and so has no file name; its parent path "srv/game" gives
    // "game". A folder without a name, such as "/", leaves the engine's name as it was.
    if (!path.has_filename()) path = path.parent_path();
    if (!path.filename().empty()) m_Engine.SetGameFolderName(path.filename().string());
}

void Console::RunText(const std::string& text, const SourcePlace& place) {
    // Queued texts end their commands with line breaks, as the server's console reads them.
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        // The last command may come without a line break. For "a" and "b" with one break between
        // them, the second piece ends at the text's size, start moves past it and the loop ends.
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        RunLine(line, place);
    }
}

// Runs one queued line with no frame and no CommandFinished of its own, since it is called while
// the engine is still busy with a frame; RunStream closes the command after that frame.
void Console::RunLine(const std::string& text, const SourcePlace& place) {
    for (const ConsoleCommand& command : SplitLine(text)) {
        if (Quitting()) break;
        m_Transcript.CommandStarted(command.text);
        if (!command.error.empty()) {
            Fail(place, command.error);
        } else {
            // With no script folder, an exec in queued text looks only in the game folder's cfg/
            // and the current folder.
            RunWords(command.words, Place{place, "", 0});
        }
    }
}

// Tries the console's own commands, then the plug-ins' commands, then console variables. The first
// match ends the search, so a name in the table hides a plug-in command of the same name. words
// must not be empty, as the first one is taken without a test.
void Console::RunWords(const Words& words, const Place& place) {
    SetCurrentPlace(place.source);
    const std::string name = LowerAscii(words.front());
    const Words args(words.begin() + 1, words.end());
    for (const CommandEntry& entry : Commands()) {
        if (name != entry.name) continue;
        if (args.size() < entry.min_args || args.size() > entry.max_args) {
            Fail(place.source, std::string("wrong number of arguments; usage: ") + entry.usage);
            return;
        }
        const std::string error = (this->*entry.run)(args, place);
        if (!error.empty()) Fail(place.source, error);
        return;
    }
    // A plug-in's own console command, with its words.
    if (m_Engine.RunPluginCommand(words)) return;
    // Applies only inside a cfg, to a name that is neither a ql_ name nor a registered variable.
    // Elsewhere the same word goes on to Variable and fails there as unknown.
    if (place.cfg && !IsPluginName(name) && !m_Engine.FindVar(name)) {
        Skip(
            name, place.source,
            QuotedValue(words.front()) + " is the server's own, which the stand-in does not model");
        return;
    }
    // The sample scripts set the announcer's variables; with plug-ins of other families
    // loaded, those settings have nobody to reach.
    if (!m_Engine.Strict() && m_Engine.HasPlugin() && IsPluginName(name) && !AnnouncerLoaded()) {
        Skip(name, place.source,
             QuotedValue(words.front()) + " is the announcer's, which no loaded plug-in is");
        return;
    }
    const std::string error = Variable(words);
    if (!error.empty()) Fail(place.source, error);
}

// Goes by registered names alone: a single command or variable that starts with ql_ is enough.
bool Console::AnnouncerLoaded() const {
    for (ConCommandBase* base : m_Engine.Registered()) {
        if (IsPluginName(base->GetName())) return true;
    }
    return false;
}

// Takes words that are split already, so quotes and separators inside them are not read again. The
// test guards RunWords, which needs a first word.
void Console::RunCommand(const Words& words, const SourcePlace& place) {
    if (!words.empty()) RunWords(words, Place{place, "", 0});
}

void Console::Skip(const std::string& name, const SourcePlace& place, const std::string& text) {
    // insert gives false for a name noted before, which keeps a repeated skip silent. A skip does
    // not go through Fail, so it leaves AnyFailed as it is.
    if (!m_SkipNoted.insert(name).second) return;
    m_Transcript.Skipped(place, text + " (noted once; later ones are skipped unnoted)");
}

void Console::Shutdown() {
    // The level ends while the plug-in is still loaded; in the other order the plug-in would be
    // gone before the level's end.
    if (m_Engine.LevelRunning()) m_Engine.LevelShutdown();
    m_Engine.UnloadPlugin();
    m_Transcript.CommandFinished();
}

// --- Levels and players -----------------------------------------------------------------------

std::string Console::Map(const Words& args, const Place&) {
    // A quoted empty word passes the argument count, so the empty name needs a test of its own.
    if (args[0].empty()) return "the map needs a name";
    int max_players = kDefaultMaxPlayers;
    if (args.size() > 1) {
        const std::string error =
            ReadNumber(args[1], "MAXPLAYERS", 1, kMostMaxPlayers, &max_players);
        if (!error.empty()) return error;
    }
    // Told before the change, so that what plug-ins print during it follows the level's start in
    // the transcript.
    m_Transcript.LevelStarted(args[0]);
    m_Engine.ChangeLevel(args[0], max_players);
    return "";
}

std::string Console::ReadSlot(const std::string& text, int* slot) const {
    // Without this test the range would run from 1 to 0 or less, and the message would ask for an
    // impossible slot.
    if (m_Engine.MaxClients() < 1) return "no map is running; start one with map NAME";
    return ReadNumber(text, "SLOT", 1, m_Engine.MaxClients(), slot);
}

std::string Console::ReadConnectedSlot(const std::string& text, int* slot,
                                       standin::PlayerRecord** record) const {
    const std::string error = ReadSlot(text, slot);
    if (!error.empty()) return error;
    *record = m_Engine.Record(*slot);
    // By now *slot is written even though the call fails, so callers use slot and record only
    // after an empty result.
    if (!*record || !(*record)->IsConnected()) {
        return "no player is connected in slot " + std::to_string(*slot);
    }
    return "";
}

std::string Console::Connect(const Words& args, const Place&) {
    int slot = 0;
    int userid = 0;
    std::string error = ReadSlot(args[0], &slot);
    // Read only when the slot was good, so the first bad argument is the one reported. The user id
    // may be any int, negative ones included.
    if (error.empty()) error = ReadNumber(args[1], "USERID", INT_MIN, INT_MAX, &userid);
    if (!error.empty()) return error;
    const std::string network_id = args.size() > 3 ? args[3] : "LAN";

    const std::string refused = m_Engine.ConnectClient(slot, userid, args[2], network_id);
    // A refused client is a valid outcome and no failed command: the run is not marked as failed,
    // and no player_connect is fired.
    if (!refused.empty()) return "";  // the transcript has it from the callback
    EventRecord event = NewEvent("player_connect");
    event->SetString("name", args[2].c_str());
    // The event counts clients from 0 while slots count from 1, so slot 1 has index 0.
    event->SetInt("index", slot - 1);
    event->SetInt("userid", userid);
    event->SetString("networkid", network_id.c_str());
    event->SetString("address", "loopback");
    Fire(*event);
    return "";
}

std::string Console::Disconnect(const Words& args, const Place&) {
    int slot = 0;
    standin::PlayerRecord* record = nullptr;
    const std::string error = ReadConnectedSlot(args[0], &slot, &record);
    if (!error.empty()) return error;
    EventRecord event = NewEvent("player_disconnect");
    event->SetInt("userid", record->GetUserID());
    event->SetString("reason", "Disconnect by user.");
    event->SetString("name", record->GetName());
    event->SetString("networkid", record->GetNetworkIDString());
    // Fired before the slot is emptied, so a plug-in can still look the player up in its handler.
    // The event's values also come from the record while the player is connected.
    Fire(*event);
    m_Engine.DisconnectClient(slot);
    return "";
}

std::string Console::Rename(const Words& args, const Place&) {
    int slot = 0;
    standin::PlayerRecord* record = nullptr;
    const std::string error = ReadConnectedSlot(args[0], &slot, &record);
    if (!error.empty()) return error;
    // Kept as a copy, because the event needs the old name after Rename has replaced it.
    const std::string old_name = record->GetName();
    m_Engine.Rename(slot, args[1]);
    EventRecord event = NewEvent("player_changename");
    event->SetInt("userid", record->GetUserID());
    event->SetString("oldname", old_name.c_str());
    event->SetString("newname", args[1].c_str());
    Fire(*event);
    // Comes after the event, so a plug-in handling player_changename finds the state that Rename
    // alone has left.
    m_Engine.RenameClient(slot, args[1]);
    return "";
}

std::string Console::Team(const Words& args, const Place&) {
    int slot = 0;
    int team = 0;
    standin::PlayerRecord* record = nullptr;
    std::string error = ReadConnectedSlot(args[0], &slot, &record);
    if (error.empty()) error = ReadNumber(args[1], "TEAM", 0, 3, &team);
    if (!error.empty()) return error;
    // Read before SetTeam replaces it: a move from 2 to 3 fires team 3 and oldteam 2.
    const int old_team = record->GetTeamIndex();
    m_Engine.SetTeam(slot, team);
    EventRecord event = NewEvent("player_team");
    event->SetInt("userid", record->GetUserID());
    event->SetInt("team", team);
    event->SetInt("oldteam", old_team);
    event->SetInt("disconnect", 0);
    Fire(*event);
    return "";
}

std::string Console::ClientCommand(const Words& args, const Place&) {
    int slot = 0;
    standin::PlayerRecord* record = nullptr;
    const std::string error = ReadConnectedSlot(args[0], &slot, &record);
    if (!error.empty()) return error;
    // Only the slot is dropped: "client_command 2 say hi" gives the client the words say and hi.
    // The table's minimum of two arguments guarantees at least one word.
    m_Engine.RunClientCommand(slot, Words(args.begin() + 1, args.end()));
    return "";
}

std::string Console::ClientVariable(const Words& args, const Place&) {
    // Set before the client connects, it is there for a query at its connect.
    int slot = 0;
    const std::string error = ReadSlot(args[0], &slot);
    if (!error.empty()) return error;
    m_Engine.SetClientVariable(slot, args[1], args[2]);
    return "";
}

std::string Console::Wait(const Words& args, const Place&) {
    constexpr int kMostSeconds = 24 * 60 * 60;
    int seconds = 0;
    const std::string error = ReadNumber(args[0], "SECONDS", 0, kMostSeconds, &seconds);
    if (!error.empty()) return error;
    // The target is counted from the engine's clock, not from real time. RunStream adds its usual
    // frame afterwards, so even "wait 0" in a script moves the server on by that frame.
    m_Engine.RunUntil(m_Engine.Clock() + seconds);
    return "";
}

// --- Events -----------------------------------------------------------------------------------

void Console::Fire(KeyValues& event) {
    // Noted first, so that whatever a plug-in prints in answer follows the event in the
    // transcript. The engine gets a plain pointer; the record stays the caller's, whose
    // EventRecord frees it.
    m_Transcript.GameEvent(event);
    m_Engine.FireEvent(&event);
}

std::string Console::Event(const Words& args, const Place&) {
    std::vector<std::pair<std::string, std::string>> keys;
    for (size_t i = 1; i < args.size(); ++i) {
        // Split at the first equals sign: "text=a=b" gives the key text and the value a=b, and
        // "text=" gives an empty value. "=a" has no key and is refused.
        const size_t equals = args[i].find('=');
        if (equals == std::string::npos || equals == 0) {
            return "event values are written KEY=VALUE, not " + QuotedValue(args[i]);
        }
        keys.emplace_back(args[i].substr(0, equals), args[i].substr(equals + 1));
    }
    // The pairs have all been read by now, so a malformed one fires nothing. The temporary
    // EventRecord lives until Fire returns and then frees the record.
    Fire(*EventRecord(standin::MakeEvent(args[0], keys)));
    return "";
}

std::string Console::RoundStart(const Words&, const Place&) {
    // Done before the event, so a plug-in that looks at the players in its round_start handler
    // finds them respawned.
    m_Engine.Respawn();
    EventRecord event = NewEvent("round_start");
    event->SetInt("timelimit", 0);
    event->SetInt("fraglimit", 0);
    event->SetString("objective", "");
    Fire(*event);
    return "";
}

std::string Console::Kill(const Words& args, const Place&) {
    int killer = 0;
    int victim = 0;
    // These are user ids, not slots, and they are not compared with the connected players: any int
    // passes.
    std::string error = ReadNumber(args[0], "KILLER", INT_MIN, INT_MAX, &killer);
    if (error.empty()) error = ReadNumber(args[1], "VICTIM", INT_MIN, INT_MAX, &victim);
    if (!error.empty()) return error;
    bool headshot = false;
    bool weapon_given = false;
    std::string weapon;
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "headshot" && !headshot) {
            headshot = true;
        } else if (args[i].rfind("weapon=", 0) == 0 && !weapon_given) {
            // A flag of its own is needed because "weapon=" with nothing after it is valid and
            // leaves the text empty, so an empty text cannot tell whether it was given.
            weapon_given = true;
            weapon = args[i].substr(7);
        } else {
            // A second headshot or weapon= ends up here too, because its flag is set already.
            // Nothing has been counted or fired at this point.
            return "kill takes headshot and weapon=W once each after the user ids, not " +
                   QuotedValue(args[i]);
        }
    }
    // Counted before the event, so the engine's tally already includes this kill when a plug-in
    // handles player_death.
    m_Engine.CountKill(m_Engine.SlotOfUser(killer), m_Engine.SlotOfUser(victim));
    EventRecord event = NewEvent("player_death");
    // The command names the killer first, while the event carries the victim as userid: "kill 5 7"
    // gives userid 7 and attacker 5.
    event->SetInt("userid", victim);
    event->SetInt("attacker", killer);
    event->SetString("weapon", weapon.c_str());
    event->SetInt("headshot", headshot ? 1 : 0);
    Fire(*event);
    return "";
}

// --- Console variables ------------------------------------------------------------------------

std::string Console::Variable(const Words& words) {
    ConVar* variable = m_Engine.FindVar(words[0]);
    if (!variable) return "unknown command " + QuotedValue(words[0]);
    // A protected value (a password) is set, never shown.
    const bool shown = (variable->GetFlags() & FCVAR_PROTECTED) == 0;
    if (words.size() == 1) {
        if (shown) m_Transcript.Variable(*variable);
    } else if (words.size() == 2) {
        variable->SetValue(words[1].c_str());
        // Handed over after SetValue, so the transcript reads the variable itself and not the
        // typed text.
        if (shown) m_Transcript.VariableSet(*variable);
    } else {
        // Three words or more mean that blanks split the value. Nothing is set then, instead of
        // taking the first word alone.
        return "wrong number of arguments; usage: " + std::string(variable->GetName()) +
               " [VALUE] (quote a value that holds blanks)";
    }
    return "";
}

std::string Console::CvarList(const Words& args, const Place&) {
    const std::string prefix = args.empty() ? "" : LowerAscii(args[0]);
    size_t count = 0;
    for (ConCommandBase* base : m_Engine.Registered()) {
        // Commands are passed over before the cast below, which is valid only for variables. An
        // empty prefix matches every name.
        if (base->IsCommand() || LowerAscii(base->GetName()).rfind(prefix, 0) != 0) continue;
        m_Transcript.Variable(*static_cast<ConVar*>(base));
        ++count;
    }
    m_Transcript.VariableListEnd(count);
    return "";
}

// --- Config files -----------------------------------------------------------------------------

std::string Console::Exec(const Words& args, const Place& place) {
    // Depth counts the execs around this command, 0 in the outermost script. A file that execs
    // itself is refused at depth 32, before it is opened once more.
    if (place.depth >= kMostExecDepth) {
        return "exec nested more than " + std::to_string(kMostExecDepth) + " deep (does " +
               QuotedValue(args[0]) + " exec itself?)";
    }
    const std::filesystem::path given(args[0]);
    std::vector<std::string> candidates;
    std::vector<std::string> folders;  // where a relative name was looked for, for the report
    const std::string game_cfg =
        m_GameFolder.empty() ? "" : (std::filesystem::path(m_GameFolder) / "cfg").string();
    // As the server, which runs its game folder's cfg/ files by their name.
    if (given.is_relative() && !game_cfg.empty()) {
        candidates.push_back((std::filesystem::path(game_cfg) / given).string());
        folders.push_back(QuotedValue(game_cfg));
    }
    candidates.push_back(args[0]);
    folders.push_back("the current folder");
    // The script's own folder is left out when it is the game folder's cfg/, which was tried
    // first; otherwise the report would name the same folder twice.
    if (given.is_relative() && !place.folder.empty() && place.folder != game_cfg) {
        candidates.push_back((std::filesystem::path(place.folder) / given).string());
        folders.push_back(QuotedValue(place.folder));
    }
    // The reason of the first candidate that exists tells most.
    std::string problem = kNoSuchFile;
    for (const std::string& candidate : candidates) {
        InputFile file;
        const std::string candidate_problem = OpenScriptFile(candidate, &file);
        if (candidate_problem.empty()) {
            // The file runs to its end inside this call. Its failing commands are reported at
            // their own file and line, so exec itself succeeds. The file counts as a cfg whatever
            // its name ends in.
            RunStream(file, Place{{candidate, 0}, FolderOf(candidate), place.depth + 1, true},
                      false);
            return "";
        }
        // Replaced only while it still says that the file is missing. If the first candidate is
        // missing, the second cannot be opened and the third is missing, the second one's reason
        // is reported.
        if (problem == kNoSuchFile) problem = candidate_problem;
    }
    std::string looked;
    for (size_t i = 0; i < folders.size(); ++i) {
        // Three folders read as "A, in the current folder and in B".
        looked += (i == 0 ? "" : i + 1 == folders.size() ? " and in " : ", in ") + folders[i];
    }
    const std::string report =
        "cannot open " + QuotedValue(args[0]) + ": " + problem +
        (folders.size() > 1 && problem == kNoSuchFile ? " (looked in " + looked + ")" : "");
    // A server's cfg execs files this stand-in has no copy of (banned_user.cfg, ...); the
    // server goes on past them too.
    if (place.cfg && problem == kNoSuchFile) {
        // Only a missing file is passed over; one that exists but cannot be opened is a failure in
        // a cfg too. The key holds the lowered file name, so each missing file is noted once.
        Skip("exec " + LowerAscii(args[0]), place.source, report);
        return "";
    }
    return report;
}

// --- The plug-in ------------------------------------------------------------------------------

std::string Console::LoadPlugin(const std::string& name, const SourcePlace& place) {
    // With a game folder set, the name goes through the candidates of the server's loader in
    // OpenFirst. Without one it is a plain path, tried once.
    if (!m_GameFolder.empty()) {
        return OpenFirst(name, place, [this](const std::string& path) {
            return m_Engine.AddPlugin(path) ? "" : ExplainedLoadError(m_Engine.LoadError());
        });
    }
    // A bare file name would be looked up on the library path, not in the current folder.
    const bool bare = name.find_first_of("/\\") == std::string::npos;
    if (!m_Engine.AddPlugin(bare ? "./" + name : name)) {
        return "cannot load the plug-in: " + ExplainedLoadError(m_Engine.LoadError());
    }
    return "";
}

// Goes through the candidates in the loader's order and stops at the first that opens. One that is
// no regular file is passed over silently, while one that fails to open adds its reason. NotFound
// therefore speaks only when no candidate could even be tried.
std::string Console::OpenFirst(const std::string& name, const SourcePlace& place,
                               const std::function<std::string(const std::string&)>& open) {
    const std::vector<std::string> tries = FindLibrary(name, place);
    std::string errors;
    for (const std::string& path : tries) {
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(path, ignored)) continue;
        const std::string error = open(path);
        if (error.empty()) return "";
        errors += (errors.empty() ? "" : "; ") + error;
    }
    return "cannot load the plug-in " + QuotedValue(name) + ": " +
           (errors.empty() ? NotFound(name, tries) : errors);
}

std::vector<std::string> Console::FindLibrary(const std::string& name, const SourcePlace& place) {
    const std::vector<std::string> tries = LoaderTries(name, ServerFolderOf(m_GameFolder));
    // front() relies on LoaderTries giving at least one candidate.
    const std::string defeated = EndingDefeatedBy(tries.front());
    if (!defeated.empty()) {
        m_Transcript.Warning(
            place, QuotedValue(defeated) + " holds \"" + std::string(kPluginExtension) +
                       "\", so the server's loader adds no \"" + kPluginEnding + "\" to " +
                       QuotedValue(name) + " (it adds one only to a path without \"" +
                       kPluginExtension +
                       "\" anywhere) and looks for a file without an ending; "
                       "name the library with its ending, " +
                       QuotedValue(name + kPluginEnding) + ", or keep \"" + kPluginExtension +
                       "\" out of the folders' names");
    }
    // The warning changes nothing in the search: the candidates are the same with and without it.
    return tries;
}

std::string Console::NotFound(const std::string& name,
                              const std::vector<std::string>& tries) const {
    std::string looked;
    for (size_t i = 0; i < tries.size(); ++i)
        looked += (i == 0 ? "" : " nor ") + QuotedValue(tries[i]);
    // Two candidates give "neither A nor B exists", a single one "no file A exists".
    std::string text = (tries.size() > 1 ? "neither " : "no file ") + looked + " exists";
    if (!NamedFromTheGameFolder(name)) return text;
    // The library may well be in the game folder: then say what it is called from bin/.
    const std::filesystem::path game(m_GameFolder);
    const std::string from_bin = "../" + game.lexically_normal().filename().string() + "/" + name;
    const std::string in_game = LoaderTries(from_bin, ServerFolderOf(m_GameFolder)).front();
    std::error_code ignored;
    // The other name is offered only when its first candidate is really there; otherwise the text
    // below gives the general form.
    if (std::filesystem::is_regular_file(in_game, ignored)) {
        return text +
               " (the server takes the name from its bin/ folder: the library in the game "
               "folder is named " +
               QuotedValue(from_bin) + ")";
    }
    return text +
           " (the server takes the name from its bin/ folder: a library in the game "
           "folder's addons/ is named ../<game folder>/addons/NAME)";
}

// A loader file that fails does not stop the ones after it. The result tells only whether some
// plug-in is loaded at the end, so it can be true although failures were reported.
bool Console::LoadFromGameFolder() {
    const std::vector<std::string> loader_files = LoaderFilesOf(m_GameFolder);
    if (loader_files.empty()) {
        Fail(kCommandLine,
             "no loader file (*.vdf) in " +
                 QuotedValue((std::filesystem::path(m_GameFolder) / "addons").string()) +
                 ": no plug-in loaded");
        // Reached only when the search for loader files came back empty; each folder found to hold
        // some gets its own advice.
        for (const std::string& folder : FoldersWithLoaderFiles(m_GameFolder)) {
            Fail(kCommandLine, MisplacedPackageAdvice(folder, m_GameFolder));
        }
    }
    for (const std::string& path : loader_files) {
        const LoaderFile loader = ReadLoaderFileAt(path);
        // A fault in the loader file and a failed load are both reported at the line that
        // ReadLoaderFileAt gave.
        const SourcePlace place{path, loader.line};
        std::string error = loader.error;
        // A loader file with an error is not loaded from, and its own reason is the one reported.
        if (error.empty()) error = LoadPlugin(loader.file, place);
        if (!error.empty()) Fail(place, error);
        m_Transcript.CommandFinished();
    }
    return m_Engine.HasPlugin();
}

std::string Console::PluginLoad(const Words& args, const Place& place) {
    return LoadPlugin(args[0], place.source);
}

std::string Console::ReadPluginIndex(const Words& args, size_t* index) const {
    if (!m_Engine.HasPlugin()) return "no plug-in is loaded";
    int number = 0;
    // Without an argument number stays 0, which picks the first plug-in. The sign is tested before
    // the cast, as a negative int would turn into a huge size_t.
    if (!args.empty() && (!ReadWholeNumber(args[0], &number) || number < 0 ||
                          static_cast<size_t>(number) >= m_Engine.PluginCount())) {
        return "no plug-in has the index " + QuotedValue(args[0]) + " (plugin_print lists them)";
    }
    *index = static_cast<size_t>(number);
    return "";
}

std::string Console::PluginUnload(const Words& args, const Place&) {
    size_t index = 0;
    const std::string error = ReadPluginIndex(args, &index);
    if (!error.empty()) return error;
    m_Engine.UnloadPlugin(index);
    return "";
}

std::string Console::PluginPause(const Words& args, const Place&) {
    size_t index = 0;
    const std::string error = ReadPluginIndex(args, &index);
    if (!error.empty()) return error;
    // PausePlugin gives false when there was nothing to change, so the remark appears only for a
    // real pause.
    if (!m_Engine.PausePlugin(index)) return "the plug-in is paused already";
    m_Transcript.Remark("plug-in paused");
    return "";
}

std::string Console::PluginUnpause(const Words& args, const Place&) {
    size_t index = 0;
    const std::string error = ReadPluginIndex(args, &index);
    if (!error.empty()) return error;
    if (!m_Engine.UnpausePlugin(index)) return "the plug-in is not paused";
    m_Transcript.Remark("plug-in unpaused");
    return "";
}

std::string Console::PluginPrint(const Words&, const Place&) {
    for (size_t index = 0; index < m_Engine.PluginCount(); ++index) {
        const char* description = m_Engine.PluginAt(index)->GetPluginDescription();
        // The index printed here is the one plugin_unload, plugin_pause and plugin_unpause take. A
        // null description is shown as an empty text.
        m_Transcript.Plugin(static_cast<int>(index), description ? description : "",
                            m_Engine.PluginPaused(index));
    }
    m_Transcript.PluginListEnd(m_Engine.PluginCount());
    return "";
}

// --- Other ------------------------------------------------------------------------------------

std::string Console::Echo(const Words& args, const Place&) {
    std::string text;
    // Words are joined by one blank each, so the spacing between unquoted words is not kept.
    for (size_t i = 0; i < args.size(); ++i) text += (i ? " " : "") + args[i];
    m_Transcript.Echo(text);
    return "";
}

std::string Console::Quit(const Words&, const Place&) {
    // Only raises the flag. The current command still gets its frame in RunStream; then the loops
    // there and in RunLine see Quitting and stop, through all nested files.
    m_Quitting = true;
    return "";
}

}  // namespace host
