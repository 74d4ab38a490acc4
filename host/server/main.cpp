// quellor-host: the stand-in dedicated server program. Loads the plug-in, runs console
// commands from scripts or standard input, replays server logs, and reports what happens;
// or, as its options ask, writes a cfg or a download list, or checks cfgs, and ends.
#include <cstdio>
#include <functional>
#include <memory>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "host/server/cfg/cfg_check.h"
#include "host/server/cfg/cfg_writer.h"
#include "host/server/console/console.h"
#include "host/server/last_words.h"
#include "host/server/ground/output_buffer.h"
#include "host/server/ground/whole_file.h"
#include "host/server/log/log_replay.h"
#include "host/server/options.h"
#include "host/server/page/evening_page.h"
#include "host/server/sounds/sound_paths.h"
#include "host/server/sounds/write_res.h"
#include "host/server/transcript/errors_only_transcript.h"
#include "host/server/transcript/human_transcript.h"
#include "host/server/transcript/json_transcript.h"
#include "host/server/transcript/transcript_pair.h"
#include "host/standin/standin_engine.h"
#include "host/standin/tier0/console_hook.h"

namespace {

using host::kCommandLine;

// Writes the cfg of the loaded plug-in's variables to path, or to out for "-"; false when
// there is nothing to write or it cannot be written (the reason reported, except for a
// reader that went away, which the exit status tells).
bool WriteCfg(standin::StandInEngine& engine, host::Transcript& transcript, host::OutputBuffer& out,
              const std::string& path) {
    std::vector<const ConVar*> variables;
    // The console received them newest first; the cfg lists them as the plug-in made them.
    for (auto it = engine.Registered().rbegin(); it != engine.Registered().rend(); ++it) {
        if (!(*it)->IsCommand()) variables.push_back(static_cast<const ConVar*>(*it));
    }
    if (variables.empty()) {
        transcript.Error(kCommandLine, "no console variables are registered: nothing to write");
        return false;
    }
    std::string cfg;
    const std::string unwritable = host::FormatDefaultsCfg(variables, &cfg);
    if (!unwritable.empty()) {
        transcript.Error(kCommandLine, unwritable);
        return false;
    }
    if (path == "-") {
        out.Write(cfg);
        return out.Flush();  // a failure is reported with the exit status
    }
    const std::string reason = host::WriteWholeFile(path, cfg);
    if (!reason.empty()) transcript.Error(kCommandLine, "cannot write " + path + ": " + reason);
    return reason.empty();
}

// Whether a file can be written whole at path, found out before the evening is played rather
// than after; reports why not.
bool CanWrite(const std::string& what, const std::string& path, host::Transcript& transcript) {
    const std::string problem = host::WholeFileProblem(path);
    if (problem.empty()) return true;
    transcript.Error(kCommandLine, "cannot write " + what + " " + path + ": " + problem);
    return false;
}

// What the page calls the evening: the scripts that played it.
std::string EveningTitle(const std::vector<std::string>& scripts) {
    std::string title;
    for (const std::string& script : scripts) {
        const size_t slash = script.find_last_of("/\\");
        title += (title.empty() ? "" : ", ") +
                 (script == "-" ? std::string("standard input")
                                : script.substr(slash == std::string::npos ? 0 : slash + 1));
    }
    return title.empty() ? "standard input" : title;
}

// The exit status once the run is over: status when everything was written, lost_status when
// standard output failed. A failed write is reported here, as it could not be reported where
// it happened; a reader that went away ends the run quietly (where the system has no SIGPIPE
// to end it at once).
int ExitStatus(host::OutputBuffer& out, int status, int lost_status) {
    out.Flush();
    switch (out.state()) {
        case host::OutputBuffer::State::kWriting:
            return status;
        case host::OutputBuffer::State::kClosed:
            return lost_status;
        case host::OutputBuffer::State::kFailed:
            break;
    }
    std::fprintf(stderr, "quellor-host: cannot write to standard output: %s\n",
                 out.Failure().c_str());
    return lost_status;
}

// Loads the plug-in as the options say: what the game folder's loader files name, the one
// --plugin names, or the one built beside this program. False when none was loaded.
bool LoadAtStart(host::Console& console, const host::HostOptions& options) {
    if (!options.game_folder.empty()) console.SetGameFolder(options.game_folder);
    if (options.no_plugin) return false;
    if (!options.game_folder.empty()) return console.LoadFromGameFolder();
    return console.LoadAtStart(options.plugin_path.empty() ? standin::BuiltPluginPath()
                                                           : options.plugin_path);
}

// The transcript the options ask for, written to out (the human one's errors to stderr).
std::unique_ptr<host::Transcript> MakeTranscript(const host::HostOptions& options,
                                                 host::OutputBuffer& out,
                                                 const std::function<std::string(int)>& name_of) {
    if (options.json) return std::make_unique<host::JsonTranscript>(out);
    return std::make_unique<host::HumanTranscript>(
        out, stderr, host::Style(host::UseColour(options.color, stdout)),
        host::Style(host::UseColour(options.color, stderr)), name_of);
}

// The recorder of the evening's page, which asks the loaded plug-in for its description.
std::unique_ptr<host::EveningRecorder> MakeEveningRecorder(
    standin::StandInEngine& engine, const std::function<std::string(int)>& name_of) {
    return std::make_unique<host::EveningRecorder>(name_of, [&engine] {
        const char* description =
            engine.Plugin() ? engine.Plugin()->GetPluginDescription() : nullptr;
        return std::string(description ? description : "");
    });
}

// The transcripts of a run: the one it writes, and with --html the page's recorder, which
// hears everything that one hears.
struct Transcripts {
    std::unique_ptr<host::Transcript> written;
    std::unique_ptr<host::EveningRecorder> evening;
    std::unique_ptr<host::Transcript> pair;

    host::Transcript& Active() { return pair ? *pair : *written; }
    // Ends them, the forwarder first; the written one writes its last lines.
    void End() {
        pair.reset();
        evening.reset();
        written.reset();
    }
};

Transcripts MakeTranscripts(const host::HostOptions& options, standin::StandInEngine& engine,
                            host::OutputBuffer& out) {
    const auto name_of = [&engine](int slot) {
        standin::PlayerRecord* record = engine.Record(slot);
        return std::string(record ? record->GetName() : "");
    };
    Transcripts transcripts;
    transcripts.written = MakeTranscript(options, out, name_of);
    if (!options.html.empty()) {
        transcripts.evening = MakeEveningRecorder(engine, name_of);
        transcripts.pair =
            std::make_unique<host::TranscriptPair>(*transcripts.written, *transcripts.evening);
    }
    return transcripts;
}

// The command-line mistakes found before anything starts: a script that cannot run, a page
// that cannot be written, a log that cannot be read.
bool InputsUsable(const host::HostOptions& options, host::Console& console,
                  host::Transcript& transcript) {
    return console.CheckScripts(options.scripts) &&
           (options.html.empty() || CanWrite("the page", options.html, transcript)) &&
           (options.write_res.empty() || options.write_res == "-" ||
            CanWrite("the download list", options.write_res, transcript)) &&
           host::CheckLogFiles(options.logs, transcript);
}

// The modes that play no evening; each ends the run and gives its exit status.
int WriteCfgMode(const host::HostOptions& options, bool loaded, standin::StandInEngine& engine,
                 host::Console& console, host::Transcript& transcript, host::OutputBuffer& out) {
    const bool written = loaded && WriteCfg(engine, transcript, out, options.write_cfg);
    console.Shutdown();
    return ExitStatus(out, written ? 0 : 1, 1);
}

int CheckMode(const host::HostOptions& options, bool loaded, standin::StandInEngine& engine,
              host::Console& console, host::Transcript& transcript, host::OutputBuffer& out) {
    // Without the plug-in's variables there is nothing to check against: no verdict, as when
    // the findings cannot be written.
    const int status =
        loaded ? host::CheckCfgFiles(engine, options.check, options.sounds_dir, out, transcript)
               : 2;
    console.Shutdown();
    return ExitStatus(out, status, 2);
}

int WriteResMode(const host::HostOptions& options, bool loaded, standin::StandInEngine& engine,
                 host::Console& console, host::Transcript& transcript, host::OutputBuffer& out) {
    // The list names what the variables hold once the operator's scripts have run.
    for (const std::string& script : options.scripts) {
        if (console.Quitting()) break;
        console.RunScript(script);
    }
    // A list of what a failed cfg left is not what the operator set: nothing is written.
    const bool scripts_ran = !console.AnyFailed();
    if (!scripts_ran) {
        transcript.Error(kCommandLine,
                         "the scripts did not all run: " +
                             (options.write_res == "-" ? std::string("no list is written")
                                                       : options.write_res + " is left as it was"));
    }
    const std::string folder_problem =
        options.sounds_dir.empty() ? "" : host::SoundFolderProblem(options.sounds_dir);
    if (!folder_problem.empty()) transcript.Error(kCommandLine, folder_problem);
    const bool written =
        loaded && scripts_ran && folder_problem.empty() &&
        host::WriteResList(engine, options.write_res, options.sounds_dir, out, transcript);
    console.Shutdown();
    return ExitStatus(out, written && !console.AnyFailed() ? 0 : 1, 1);
}

// Plays the evening: the scripts (or what standard input brings), then the logs. False when a
// log held nothing to replay.
bool PlayEvening(const host::HostOptions& options, standin::StandInEngine& engine,
                 host::Console& console, host::Transcript& transcript) {
    if (options.scripts.empty() && options.logs.empty()) {
        console.RunStandardInput(host::IsTerminal(stdin));
    } else {
        for (const std::string& script : options.scripts) {
            if (console.Quitting()) break;
            console.RunScript(script);
        }
    }
    return options.logs.empty() || console.Quitting() ||
           host::ReplayLogs(options.logs, options.max_clients, engine, console, transcript);
}

// Writes the evening's pages; false when they could not be written (the reason reported).
bool WritePages(const host::HostOptions& options, host::EveningRecorder& evening,
                host::Transcript& transcript) {
    std::vector<std::string> inputs = options.scripts;
    inputs.insert(inputs.end(), options.logs.begin(), options.logs.end());
    const std::string error = host::WriteEveningPages(
        evening.Result(), {options.html, options.sounds_dir, EveningTitle(inputs)});
    if (!error.empty()) transcript.Error(kCommandLine, error);
    return error.empty();
}

// Plays the evening and writes its page, ending the transcripts; the exit status.
int PlayMode(const host::HostOptions& options, standin::StandInEngine& engine,
             host::Console& console, Transcripts& transcripts, host::OutputBuffer& out) {
    const bool logs_read = PlayEvening(options, engine, console, transcripts.Active());
    console.Shutdown();
    engine.SetObserver(nullptr);
    const bool page_written =
        !transcripts.evening || WritePages(options, *transcripts.evening, transcripts.Active());
    transcripts.End();
    // A fault of the plug-in fails the run as a failed command does.
    const bool failed =
        console.AnyFailed() || engine.FaultCount() > 0 || !logs_read || !page_written;
    return ExitStatus(out, failed ? 1 : 0, 1);
}

}  // namespace

int main(int argc, char** argv) {
#if defined(_WIN32)
    // The same bytes as on Linux: no "\r" before each "\n" of transcripts and cfgs.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
#endif
    host::HostOptions options;
    const int early_exit = host::ParseOptions(argc, argv, &options);
    if (early_exit >= 0) return early_exit;

    // The plug-ins read the server's command line through tier0: it is this program's.
    SetHostCommandLine(argc, argv);
    standin::StandInEngine engine;
    engine.SetStrict(options.strict);
    for (const std::string& version : options.withheld) engine.Withhold(version);
    engine.Seed(options.seed);

    host::OutputBuffer out(stdout);
    Transcripts transcripts = MakeTranscripts(options, engine, out);
    host::Transcript* const transcript = &transcripts.Active();
    // Scripts that set up a download list show nothing but their errors.
    host::ErrorsOnlyTranscript errors_only(*transcript);
    host::Console console(engine,
                          options.mode == host::Mode::kWriteRes ? errors_only : *transcript);
    host::InstallLastWords(engine, [transcript, &out](const std::string& message) {
        transcript->Error(kCommandLine, message);
        transcript->Flush();
        out.Flush();
    });
    // A mistake of the command line: nothing starts.
    if (!options.html.empty() && !options.sounds_dir.empty()) {
        const std::string problem = host::SoundFolderProblem(options.sounds_dir);
        if (!problem.empty()) {
            transcript->Error(kCommandLine, problem);
            return ExitStatus(out, 2, 2);
        }
    }
    if (!InputsUsable(options, console, *transcript)) return ExitStatus(out, 1, 1);
    // A script of the logs' commands needs no plug-in: nothing is played.
    if (options.mode == host::Mode::kLogScript) {
        const bool read = host::WriteLogScript(options.logs, options.max_clients, out, *transcript);
        return ExitStatus(out, read ? 0 : 1, 1);
    }

    // Writing or checking a cfg reports errors only: the load itself is not what was asked for.
    if (options.mode == host::Mode::kPlay) {
        engine.SetObserver(
            [transcript](const standin::Happening& happening) { transcript->Happened(happening); });
    }
    const bool loaded = LoadAtStart(console, options);
    switch (options.mode) {
        case host::Mode::kWriteCfg:
            return WriteCfgMode(options, loaded, engine, console, *transcript, out);
        case host::Mode::kCheck:
            return CheckMode(options, loaded, engine, console, *transcript, out);
        case host::Mode::kWriteRes:
            return WriteResMode(options, loaded, engine, console, *transcript, out);
        case host::Mode::kPlay:
        case host::Mode::kLogScript:  // written above
            break;
    }
    return PlayMode(options, engine, console, transcripts, out);
}
