// The server console of quellor-host: runs commands in the console's language against the
// stand-in engine, and reports what they print and every command that fails.
//
// A failed command is reported with its file and line and changes nothing; the run goes on
// with the next command.
#pragma once

#include <functional>
#include <istream>
#include <set>
#include <string>
#include <vector>

#include "host/server/transcript/transcript.h"
#include "host/standin/standin_engine.h"

namespace host {

class Console {
public:
    // Both stay the caller's and must outlive the console.
    Console(standin::StandInEngine& engine, Transcript& transcript);

    // Loads the plug-in at start-up; a failure is reported as coming from the command line.
    bool LoadAtStart(const std::string& path);
    // Runs as the server whose game folder is folder: plugin_load names are taken as the
    // server takes them (plugin_path.h), and exec looks in folder's cfg/ first.
    void SetGameFolder(const std::string& folder);
    // Loads the library each loader file of the game folder names, as the server does at
    // start; a loader file that names none, or whose library does not load, is reported with
    // its own name. The stand-in holds one plug-in: the libraries of the loader files after
    // the one that loaded are opened and checked, and closed again. Without any loader file,
    // the folders one level around are searched for a package unpacked there. False when no
    // plug-in was loaded.
    bool LoadFromGameFolder();
    // Runs the script at path ("-" for standard input); exec inside it looks in the current
    // folder, then in the script's folder. Standard input read from a terminal is
    // interactive: each line is prompted for on stderr, run as soon as it is entered, and
    // its commands are not echoed.
    void RunScript(const std::string& path);
    void RunStandardInput(bool interactive);
    // Checks the scripts of the command line before anything runs, by the rules exec has for
    // its file ("-" always passes); reports each that cannot be run and returns false if any.
    bool CheckScripts(const std::vector<std::string>& paths);
    // Ends the run as a server shuts down: the running level ends, the plug-in is unloaded.
    void Shutdown();

    // Whether any command failed so far.
    bool AnyFailed() const { return m_AnyFailed; }
    // Whether nothing more is to run: quit was given, or the output can no longer be written.
    bool Quitting() const { return m_Quitting || m_Transcript.OutputLost(); }

    using Words = std::vector<std::string>;
    // Where a command is run: its source for error reports and the folder exec looks in.
    // In a cfg (a file exec runs, or a script named *.cfg) the server's own commands, which
    // the stand-in does not model, are skipped rather than failed.
    struct Place {
        SourcePlace source;
        std::string folder;
        int depth = 0;
        bool cfg = false;
    };
    // Runs one command given as its words, exactly as they are (quotes, ";" and "//" in them
    // are plain bytes), reported as coming from place.
    void RunCommand(const Words& words, const SourcePlace& place);
    // Runs a line of console text (commands split at ";"), as the server runs what a plug-in
    // queued; reported as coming from place.
    void RunText(const std::string& text, const SourcePlace& place);
    // Where the command running now comes from, for a report of a crash: "" between commands.
    static const char* CurrentPlace();

private:
    // A command's work; returns the reason it failed, or "" when it ran.
    using Handler = std::string (Console::*)(const Words& args, const Place& place);
    struct CommandEntry {
        const char* name;
        size_t min_args;
        size_t max_args;
        const char* usage;
        Handler run;
    };
    static const std::vector<CommandEntry>& Commands();

    void RunStream(std::istream& in, Place place, bool interactive);
    void RunWords(const Words& words, const Place& place);
    // One line of console text, its commands split at ";".
    void RunLine(const std::string& text, const SourcePlace& place);
    void Fail(const SourcePlace& place, const std::string& text);
    // Tells the transcript of the game event, then fires it to the plug-in.
    void Fire(KeyValues& event);

    std::string Map(const Words& args, const Place& place);
    std::string Connect(const Words& args, const Place& place);
    std::string Disconnect(const Words& args, const Place& place);
    std::string Rename(const Words& args, const Place& place);
    std::string Event(const Words& args, const Place& place);
    std::string RoundStart(const Words& args, const Place& place);
    std::string Kill(const Words& args, const Place& place);
    std::string Team(const Words& args, const Place& place);
    std::string ClientCommand(const Words& args, const Place& place);
    std::string ClientVariable(const Words& args, const Place& place);
    std::string Wait(const Words& args, const Place& place);
    std::string CvarList(const Words& args, const Place& place);
    std::string Exec(const Words& args, const Place& place);
    std::string PluginLoad(const Words& args, const Place& place);
    std::string PluginUnload(const Words& args, const Place& place);
    std::string PluginPause(const Words& args, const Place& place);
    std::string PluginUnpause(const Words& args, const Place& place);
    std::string PluginPrint(const Words& args, const Place& place);
    std::string Echo(const Words& args, const Place& place);
    std::string Quit(const Words& args, const Place& place);
    std::string Variable(const Words& words);

    // Reads a client slot of the running level into *slot, or says why it is none.
    std::string ReadSlot(const std::string& text, int* slot) const;
    // A slot whose player is connected, and that player's record.
    std::string ReadConnectedSlot(const std::string& text, int* slot,
                                  standin::PlayerRecord** record) const;
    // Loads the library name gives; with a game folder, as the server finds it (plugin_path.h),
    // warnings about the name reported as from place.
    std::string LoadPlugin(const std::string& name, const SourcePlace& place);
    // Opens the first file the server tries for name that exists and that open (which says
    // why not, or "") opens; otherwise why none of them did, or that none exists.
    std::string OpenFirst(const std::string& name, const SourcePlace& place,
                          const std::function<std::string(const std::string&)>& open);
    // The files the server tries for name, with a warning when a folder's name keeps the
    // loader from adding the ending.
    std::vector<std::string> FindLibrary(const std::string& name, const SourcePlace& place);
    // Why none of tries exists, with what to name the library instead.
    std::string NotFound(const std::string& name, const std::vector<std::string>& tries) const;
    // Reads the optional plug-in index of plugin_unload, plugin_pause and plugin_unpause
    // (0 when none is given) into *index, or says why it names no loaded plug-in.
    std::string ReadPluginIndex(const Words& args, size_t* index) const;
    // Whether a loaded plug-in registered variables of the announcer's family (ql_).
    bool AnnouncerLoaded() const;
    // Notes a command of a cfg that is skipped, once for each name.
    void Skip(const std::string& name, const SourcePlace& place, const std::string& text);

    standin::StandInEngine& m_Engine;
    Transcript& m_Transcript;
    bool m_AnyFailed = false;
    bool m_Quitting = false;
    std::string m_GameFolder;           // "" when not run as a server's game folder
    std::set<std::string> m_SkipNoted;  // names of skipped commands already noted
};

}  // namespace host
