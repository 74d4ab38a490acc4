// quellor-host: the stand-in dedicated server program. Loads the plug-in, runs console
// commands from scripts or standard input, and reports what happens.
#include <cstdio>
#include <memory>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#endif

#include "host/server/cfg_check.h"
#include "host/server/cfg_writer.h"
#include "host/server/console.h"
#include "host/server/human_transcript.h"
#include "host/server/json_transcript.h"
#include "host/server/options.h"
#include "host/standin/standin_engine.h"

namespace {

// Writes the cfg of the loaded plug-in's variables; false when there is nothing to write or
// the file cannot be written (the reason reported).
bool WriteCfg(standin::StandInEngine& engine, host::Transcript& transcript,
              const std::string& path) {
    const host::SourcePlace place{"(command line)", 0};
    std::vector<const ConVar*> variables;
    // The console received them newest first; the cfg lists them as the plug-in made them.
    for (auto it = engine.Registered().rbegin(); it != engine.Registered().rend(); ++it) {
        if (!(*it)->IsCommand()) variables.push_back(static_cast<const ConVar*>(*it));
    }
    if (variables.empty()) {
        transcript.Error(place, "no console variables are registered: nothing to write");
        return false;
    }
    std::string cfg;
    std::string error;
    if (!host::FormatDefaultsCfg(variables, &cfg, &error)) {
        transcript.Error(place, error);
        return false;
    }
    std::FILE* out = path == "-" ? stdout : std::fopen(path.c_str(), "wb");
    if (!out) {
        transcript.Error(place, "cannot write " + path);
        return false;
    }
    const bool written = std::fwrite(cfg.data(), 1, cfg.size(), out) == cfg.size();
    const bool closed = out == stdout ? std::fflush(out) == 0 : std::fclose(out) == 0;
    if (!written || !closed) transcript.Error(place, "cannot write " + path);
    return written && closed;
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

    standin::StandInEngine engine;
    for (const std::string& version : options.withheld) engine.Withhold(version);
    engine.Seed(options.seed);

    const bool typing = options.scripts.empty() && host::IsTerminal(stdin);
    std::unique_ptr<host::Transcript> transcript;
    if (options.json) {
        transcript = std::make_unique<host::JsonTranscript>(stdout);
    } else {
        transcript = std::make_unique<host::HumanTranscript>(
            stdout, stderr, host::Style(host::UseColour(options.color, stdout)),
            host::Style(host::UseColour(options.color, stderr)), [&engine](int slot) {
                standin::PlayerRecord* record = engine.Record(slot);
                return std::string(record ? record->GetName() : "");
            });
    }
    // Writing or checking a cfg reports errors only: the load itself is not what was asked for.
    if (options.write_cfg.empty() && options.check.empty()) {
        engine.SetObserver([&transcript](const standin::Happening& happening) {
            transcript->Happened(happening);
        });
    }

    host::Console console(engine, *transcript);
    bool loaded = false;
    if (!options.no_plugin) {
        loaded = console.LoadAtStart(options.plugin_path.empty() ? standin::BuiltPluginPath()
                                                                 : options.plugin_path);
    }

    if (!options.write_cfg.empty()) {
        const bool written = loaded && WriteCfg(engine, *transcript, options.write_cfg);
        if (!loaded && options.no_plugin) {
            transcript->Error({"(command line)", 0}, "--write-cfg needs the plug-in loaded");
        }
        console.Shutdown();
        return written ? 0 : 1;
    }

    if (!options.check.empty()) {
        // Without the plug-in's variables there is nothing to check against: no verdict.
        const int status =
            loaded ? host::CheckCfgFiles(engine, options.check, stdout, *transcript) : 2;
        console.Shutdown();
        return status;
    }

    if (options.scripts.empty()) {
        console.RunStandardInput(typing);
    } else {
        for (const std::string& script : options.scripts) {
            if (console.Quitting()) break;
            console.RunScript(script);
        }
    }
    console.Shutdown();
    engine.SetObserver(nullptr);
    // A fault of the plug-in fails the run as a failed command does.
    return console.AnyFailed() || engine.FaultCount() > 0 ? 1 : 0;
}
