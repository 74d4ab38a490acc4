// The command line of quellor-host, read with CLI11.
#include "host/server/options.h"

#include <CLI/CLI.hpp>

#include "host/server/wildcards.h"

namespace host {

namespace {

// The text ParseOptions hands to app.footer, so --help prints it after the options. The exit
// statuses it promises are made elsewhere: 2 for bad options by ParseOptions, the others by the
// mode functions of main.cpp. A change to either side needs the same change in the other.
constexpr const char* kConsoleLanguage = R"(
Each SCRIPT holds console commands, one a line: words separated by blanks, double
quotes group a word, // starts a comment, ; separates commands on one line.
  map NAME [MAXPLAYERS]           level change (MAXPLAYERS 1 to 255, default 16)
  connect SLOT USERID NAME        a connected player in client slot SLOT
  disconnect SLOT | rename SLOT NAME
  round_start                     the round_start event
  kill KILLER VICTIM [headshot] [weapon=W]
                                  player_death; KILLER and VICTIM are user ids,
                                  as game events carry them (not slots)
  event NAME [KEY=VALUE ...]      any game event, keys in this order
  NAME | NAME VALUE               print or set a console variable
  cvarlist [PREFIX] | exec FILE | echo TEXT | quit
  plugin_load PATH | plugin_unload [N] | plugin_pause [N] | plugin_unpause [N]
  plugin_print                    N: the plug-in's index, as plugin_print shows it
A SCRIPT must be a regular file; - reads standard input. In a cfg (a file exec runs, or
a SCRIPT named *.cfg) the server's own commands (hostname, sv_...) are skipped.
--log replays a server's log (lines "L MM/DD/YYYY - HH:MM:SS: ...") as these commands;
--log-script writes them instead (docs/host.md has the table of log lines).
Exit status: 0 when every command ran; 1 when any failed, a SCRIPT cannot be run or the
output cannot be written; 2 for bad options.
With --check: 0 without findings, 1 with any, 2 for bad options, a FILE that
cannot be read or output that cannot be written.
With --write-res: 0 when the list is written and every command ran, 1 otherwise.)";

// Which plug-in is loaded at start: --plugin, --no-plugin, or what --game's loader files name.
void AddPluginOptions(CLI::App& app, HostOptions* options) {
    auto* plugin = app.add_option("--plugin", options->plugin_path,
                                  "The plug-in library to load at start (default: the one "
                                  "built beside this program)")
                       ->type_name("PATH");
    auto* no_plugin = app.add_flag("--no-plugin", options->no_plugin, "Start with no plug-in");
    // CLI11 records an exclusion on both options, so this one call refuses the pair in either
    // order.
    plugin->excludes(no_plugin);
    // Excludes --plugin but not --no-plugin: with --no-plugin the folder is still set for exec and
    // plugin_load, and nothing is loaded at start. A folder that does not exist fails the parse.
    app.add_option("--game", options->game_folder,
                   "Run as the server whose game folder is DIR: load what DIR/addons/*.vdf "
                   "name, from DIR/../bin/ (also for plugin_load); exec looks in DIR/cfg/ first")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory)
        ->excludes(plugin);
}

// --log and the options that go with it.
void AddLogOptions(CLI::App& app, HostOptions* options) {
    // The list takes every word up to the next option, so a SCRIPT must stand before it:
    // "match.txt --log a.log b.log" is one script and two logs.
    auto* log = app.add_option("--log", options->logs,
                               "Replay these server logs in order as one evening (- for "
                               "standard input), after any SCRIPT")
                    ->type_name("FILE ...")
                    ->expected(1, -1);
    app.add_option("--max-clients", options->max_clients,
                   "The client slots of each level a log starts")
        ->type_name("N")
        ->check(CLI::Range(1, 255))
        ->capture_default_str()
        ->needs(log);
    // Besides needing --log, this option chooses Mode::kLogScript in mode.cpp, so that mode always
    // has at least one log named.
    app.add_flag("--log-script", options->log_script,
                 "Write the commands the logs become, as a script, instead of playing them")
        ->needs(log);
}

// The stand-in engine's own settings: its random numbers and the interfaces it withholds.
void AddEngineOptions(CLI::App& app, HostOptions* options) {
    app.add_option("--seed", options->seed, "Seed of vstdlib's random numbers")
        ->type_name("N")
        ->default_val(kDefaultSeed)
        ->capture_default_str();
    // An option bound to a vector would take all the words that follow. With extra arguments off,
    // each --without takes one: "--without VEngineCvar002 match.txt" withholds one version and
    // leaves match.txt to SCRIPT.
    app.add_option("--without", options->withheld,
                   "The engine withholds this interface version (repeatable), e.g. "
                   "--without VEngineCvar002")
        ->type_name("VERSION")
        ->allow_extra_args(false);
    // Not among ModeOptionNames, so ChosenMode does not look at it and no mode refuses it.
    app.add_flag("--strict", options->strict,
                 "The house rules on top of a real engine's: a plug-in holds the interfaces it "
                 "calls, and calls each at its moment (our own plug-in's tests)");
}

// How the run is written: records or a transcript, and its colours (*color, read after).
void AddOutputOptions(CLI::App& app, HostOptions* options, std::string* color) {
    app.add_flag("--json", options->json, "One JSON record per line instead of a transcript");
    // CLI11 keeps a reference to *color and fills it during the parse, so the caller's string must
    // live until then. IsMember admits just the three words, which ParseOptions turns into a
    // ColorMode afterwards.
    app.add_option("--color", *color,
                   "Colour the transcript: auto (when a terminal and NO_COLOR is unset), "
                   "always or never")
        ->check(CLI::IsMember({"auto", "always", "never"}))
        ->type_name("WHEN")
        ->capture_default_str();
}

// The arguments with every --sounds DIR moved to the front, so that it is read as the option
// wherever it stands: after --check, whose cfgs would otherwise take it for one more cfg, or
// between two cfgs. Nothing after "--" moves.
std::vector<std::string> SoundsFirst(int argc, char** argv) {
    std::vector<std::string> sounds;
    std::vector<std::string> rest;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--") break;
        if (argument.rfind("--sounds=", 0) == 0) {
            sounds.push_back(argument);
        } else if (argument == "--sounds" && i + 1 < argc) {
            // Both words move together. A last --sounds with no DIR after it goes to rest instead,
            // where CLI11 reports the missing value.
            sounds.push_back(argument);
            sounds.push_back(argv[++i]);
        } else {
            rest.push_back(argument);
        }
    }
    // i still stands at the "--" that ended the first loop, if there was one, so the marker and
    // all after it are copied in their order.
    for (; i < argc; ++i) rest.push_back(argv[i]);
    // The program's name stays first, as the parser skips that element. "--check a.cfg --sounds
    // snd b.cfg" becomes "--sounds snd --check a.cfg b.cfg": one folder, two cfgs.
    std::vector<std::string> arguments{argv[0]};
    arguments.insert(arguments.end(), sounds.begin(), sounds.end());
    arguments.insert(arguments.end(), rest.begin(), rest.end());
    return arguments;
}

// The options that choose what the run does besides playing, and the scripts it plays; which
// go together is the table of mode.cpp.
void AddModeOptions(CLI::App& app, HostOptions* options) {
    app.add_option("--write-cfg", options->write_cfg,
                   "Write a cfg that sets the plug-in's variables to their defaults, with their "
                   "help texts, to FILE (- for standard output), then exit")
        ->type_name("FILE");
    // A word after FILE is one more cfg, while a word before --check is a SCRIPT, which this mode
    // refuses.
    app.add_option("--check", options->check,
                   "Check each cfg FILE against the plug-in's variables without "
                   "playing anything; print every finding as FILE:LINE: text, then "
                   "exit")
        ->type_name("FILE ...")
        ->expected(1, -1);
    // Chooses no mode of its own: it adds a page to a played evening, and the modes that play
    // nothing refuse it.
    app.add_option("--html", options->html,
                   "Also write the evening as an HTML page to FILE: every announcement as the "
                   "players saw and heard it")
        ->type_name("FILE");
    app.add_option("--sounds", options->sounds_dir,
                   "A sound/ folder: with --check, also look up each sound the "
                   "cfg leaves the clients to play in DIR; with --write-res, "
                   "each sound the list names; with --html, the page embeds the "
                   "sounds played from DIR")
        ->type_name("DIR");
    app.add_option("--write-res", options->write_res,
                   "Run the SCRIPTs (your cfg), then add every sound the "
                   "plug-in's variables name to the download list FILE "
                   "(maps/<map>.res; made if missing), then exit")
        ->type_name("FILE");
    // A name without dashes makes this positional: it gathers the words no option has taken.
    // ChosenMode finds it under this same name, so it must match "SCRIPT" in mode.cpp.
    app.add_option("SCRIPT", options->scripts,
                   "Scripts to run in turn; - or none reads standard input")
        ->type_name("");
}

// The mode the options given choose; throws for an option the mode does not take.
Mode ChosenMode(const CLI::App& app) {
    // Filled in the order of ModeOptionNames, not of the command line, so the refusal does not
    // depend on how the options were ordered: "--check a.cfg --write-cfg b.cfg" chooses
    // --write-cfg and refuses --check.
    std::vector<std::string> given;
    for (const std::string& name : ModeOptionNames()) {
        // get_option throws for a name that was not declared, and that error is not a ParseError,
        // so ParseOptions would not catch it: each name in ModeOptionNames needs its option above.
        // count() is 0 for an option left at its default.
        if (app.get_option(name)->count() > 0) given.push_back(name);
    }
    const ModeChoice choice = ChooseMode(given);
    // chosen_by is not empty here: the default mode allows every option that does not itself
    // choose a mode.
    if (!choice.refused.empty()) throw CLI::ExcludesError(choice.chosen_by, choice.refused);
    // Any one takes the sound folder, which CLI11's needs (all of them) cannot say.
    const bool html = app.get_option("--html")->count() > 0;
    // Only kPlay needs this test: the table lets --check and --write-res take --sounds, and the
    // other two modes have already refused it.
    if (choice.mode == Mode::kPlay && app.get_option("--sounds")->count() > 0 && !html) {
        throw CLI::RequiresError("--sounds", "--check, --write-res or --html");
    }
    return choice.mode;
}

}  // namespace

int ParseOptions(int argc, char** argv, HostOptions* options) {
    CLI::App app{
        "quellor-host: a stand-in dedicated server that loads the Quellor plug-in as the "
        "server does, runs console commands and match scripts, and shows what every client "
        "hears and sees.",
        "quellor-host"};
    app.footer(kConsoleLanguage);
    // The version is joined to the text as adjacent literals, so the macro must expand to a string
    // literal.
    app.set_version_flag("--version", "quellor-host " QL_RELEASE_VERSION,
                         "Print the release of these tools and exit");
    app.get_formatter()->column_width(28);

    AddPluginOptions(app, options);
    AddEngineOptions(app, options);
    std::string color = "auto";
    AddOutputOptions(app, options, &color);
    AddModeOptions(app, options);
    AddLogOptions(app, options);

    app.allow_windows_style_options(false);  // Wine hands over /srv/cs/match.txt as it stands
    // Owns the characters that pointers refers to, so it must not change or go away before the
    // parse ends.
    std::vector<std::string> arguments = SoundsFirst(argc, argv);
    std::vector<char*> pointers;
    // Taken by reference: a copy would die with each turn of the loop and leave its pointer
    // dangling.
    for (std::string& argument : arguments) pointers.push_back(argument.data());
    try {
        app.parse(static_cast<int>(pointers.size()), pointers.data());
        // Inside the try, so that a refused combination is printed and ends with 2 like any other
        // parse error.
        options->mode = ChosenMode(app);
    } catch (const CLI::CallForHelp& help) {
        // Help and version requests are ParseErrors too, so their handlers must come before the
        // general one, which would turn their 0 into 2.
        return app.exit(help);
    } catch (const CLI::CallForVersion& version) {
        return app.exit(version);
    } catch (const CLI::ParseError& error) {
        // Called for the message it prints; CLI11's own code, which differs by kind of error,
        // gives way to the documented 2.
        app.exit(error);
        return 2;
    }
    // cmd leaves wildcards to the program.
    options->scripts = ExpandWildcards(options->scripts);
    // Only the lists of input files are expanded; single names such as those of --html and
    // --write-res stay as given.
    options->logs = ExpandWildcards(options->logs);
    options->check = ExpandWildcards(options->check);
    options->color = color == "always"  ? ColorMode::kAlways
                     : color == "never" ? ColorMode::kNever
                                        : ColorMode::kAuto;
    // Negative, so it cannot be mistaken for an exit status: main ends at once for 0 or more.
    return -1;
}

}  // namespace host
