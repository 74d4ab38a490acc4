// The server console of quellor-host: runs commands in the console's language against the
// stand-in engine, and reports what they print and every command that fails.
//
// A failed command is reported with its file and line and changes nothing; the run goes on
// with the next command.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "host/server/transcript.h"
#include "host/standin/standin_engine.h"

namespace host {

class Console {
public:
    // Both stay the caller's and must outlive the console.
    Console(standin::StandInEngine& engine, Transcript& transcript);

    // Loads the plug-in at start-up; a failure is reported as coming from the command line.
    bool LoadAtStart(const std::string& path);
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
    struct Place {
        SourcePlace source;
        std::string folder;
        int depth = 0;
    };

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
    std::string LoadPlugin(const std::string& path);

    standin::StandInEngine& m_Engine;
    Transcript& m_Transcript;
    bool m_AnyFailed = false;
    bool m_Quitting = false;
};

}  // namespace host
