// quellor-host --game: a server's folder tree made in a temporary folder, its loader files
// read and their libraries found as the server finds them, its cfg/ run by exec.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/host/run_host.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A server's folder: bin/ beside the game folder cstrike/, whose addons/ holds the built
// plug-in and the loader file vdf, and whose cfg/ holds the shipped cfg.
class GameFolder : public testing::Test {
protected:
    void SetUp() override {
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        m_Server = fs::path(testing::TempDir()) / ("server_" + test);
        fs::remove_all(m_Server);
        fs::create_directories(m_Server / "bin");
        fs::create_directories(Game() / "addons");
        fs::create_directories(Game() / "cfg");
        const fs::path library(QL_PLUGIN_LIBRARY);
        fs::copy_file(library, Game() / "addons" / library.filename());
        fs::copy_file(fs::path(QL_SOURCE_DIR) / "examples/quellor.cfg", Game() / "cfg/quellor.cfg");
    }
    void TearDown() override { fs::remove_all(m_Server); }

    fs::path Game() const { return m_Server / "cstrike"; }
    std::string GameArg() const { return Game().string(); }
    void Write(const fs::path& path, const std::string& text) const {
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path m_Server;
};

// The name a loader file gives the library, without the ending the loader adds.
const std::string kLibraryName = "quellor";
const std::string kLibraryFile = fs::path(QL_PLUGIN_LIBRARY).filename().string();

TEST_F(GameFolder, LoaderFilesNameTheLibraryFromTheServersBinFolder) {
    const struct {
        const char* vdf;
        bool loads;
        const char* error;  // a part of the error, or "" for none
        int line;
    } cases[] = {
        {"\"Plugin\"\n{\n\t\"file\"\t\"../cstrike/addons/NAME\"\n}\n", true, "", 0},
        // Comments, bare words, other keys, blocks and conditions, a byte-order mark, CR LF.
        {"\xEF\xBB\xBF// Quellor\r\nPlugin\r\n{\r\n  \"description\" \"an announcer\" // why\r\n"
         "  \"options\" { \"file\" \"not this one\" }\r\n  FILE ../cstrike/addons/NAME [$LINUX]\r\n"
         "  \"file\" \"../elsewhere/NAME\"\r\n}\r\n",
         true, "", 0},
        // The name as from the game folder: the server looks for it in bin/addons/, then in
        // its own addons/.
        {"\"Plugin\" { \"file\" \"addons/NAME\" }", false, "/bin/addons/FILE\" nor \"", 1},
        {"\"Plugin\" { \"file\" \"../cstrike/addons/NAME\" ", false,
         "the loader file names no library: a brace is left open", 1},
        {"\"Plugin\"\n{\n\t\"file\"\t\"../cstrike/addons/NAME\n}\n", false,
         "the loader file names no library: a double quote is left open", 3},
        {"\"Plugin\" { \"path\" \"../cstrike/addons/NAME\" }", false,
         "the loader file names no library: no \"file\" key names the library", 0},
        {"\"Plugin\" { \"file\" }", false, "the key \"file\" has no value", 1},
        {"", false, "no block of keys", 1},
    };
    for (const auto& c : cases) {
        std::string vdf = c.vdf;
        for (size_t at; (at = vdf.find("NAME")) != std::string::npos;) {
            vdf.replace(at, 4, kLibraryName);
        }
        SCOPED_TRACE(vdf);
        Write(Game() / "addons/quellor.vdf", vdf);
        const HostRun run = RunHost({"--json", "--game", GameArg()}, "plugin_print\n");
        EXPECT_EQ(run.exit_status, c.loads ? 0 : 1) << run.err;
        EXPECT_EQ(run.OfType("plugin").size(), c.loads ? 1u : 0u);
        const std::vector<json> loads = run.OfType("load");
        if (c.loads) {
            ASSERT_EQ(loads.size(), 1u);
            // As the server opens it: from bin/, with the ending added.
            EXPECT_EQ(loads[0]["path"],
                      m_Server.string() + "/bin/../cstrike/addons/" + kLibraryFile);
            continue;
        }
        const std::vector<json> errors = run.OfType("error");
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0]["file"], (Game() / "addons/quellor.vdf").string());
        EXPECT_EQ(errors[0]["line"], c.line);
        std::string part = c.error;
        if (part.find("FILE") != std::string::npos)
            part.replace(part.find("FILE"), 4, kLibraryFile);
        EXPECT_NE(errors[0]["text"].get<std::string>().find(part), std::string::npos)
            << errors[0]["text"];
    }
}

TEST_F(GameFolder, TheOldNameGetsAHintAndNoLibraryIsLoadedInstead) {
    Write(Game() / "addons/quellor.vdf", "\"Plugin\" { \"file\" \"addons/" + kLibraryName + "\" }");
    const HostRun run = RunHost({"--game", GameArg(), "--color", "never"}, "plugin_print\n");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.err.find("(the server takes the name from its bin/ folder: the library in the "
                           "game folder is named \"../cstrike/addons/" +
                           kLibraryName + "\")"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("no plug-in loaded"), std::string::npos) << run.out;
}

TEST_F(GameFolder, WithoutALoaderFileNothingIsLoaded) {
    const HostRun run = RunHost({"--json", "--game", GameArg()}, "");
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_TRUE(run.OfType("load").empty());
    ASSERT_EQ(run.OfType("error").size(), 1u);
    EXPECT_NE(run.OfType("error")[0]["text"].get<std::string>().find("no loader file (*.vdf)"),
              std::string::npos);
    // --game needs a folder; --plugin names the library another way.
    EXPECT_EQ(RunHost({"--game", (Game() / "missing").string()}).exit_status, 2);
    EXPECT_EQ(RunHost({"--game", GameArg(), "--plugin", QL_PLUGIN_LIBRARY}).exit_status, 2);
}

std::string LoaderFileNaming(const std::string& name) {
    return "\"Plugin\"\n{\n\t\"file\"\t\"" + name + "\"\n}\n";
}

// The texts of a run's records of one type.
std::vector<std::string> Texts(const HostRun& run, const std::string& type) {
    std::vector<std::string> texts;
    for (const json& record : run.OfType(type)) texts.push_back(record["text"]);
    return texts;
}

bool AnyHolds(const std::vector<std::string>& texts, const std::string& part) {
    for (const std::string& text : texts) {
        if (text.find(part) != std::string::npos) return true;
    }
    return false;
}

// Where an operator unpacks the package or what a loader file names, and what --game says.
TEST_F(GameFolder, InstallMistakesAreToldWithWhereThePackageBelongs) {
    const std::string server = m_Server.string();
    const std::string game = GameArg();
    const struct {
        const char* mistake;
        const char* folder;    // the package's addons/ goes there, under the server's folder
        std::string name;      // what its loader file names
        const char* game_arg;  // "" for the game folder
        bool loads;
        std::string error;    // a part of an error, "" for none
        std::string warning;  // a part of a warning, "" for none
    } cases[] = {
        {"as shipped", "cstrike", "../cstrike/addons/" + kLibraryName, "", true, "", ""},
        {"backslashes, as a Windows operator writes them", "cstrike",
         "..\\cstrike\\addons\\" + kLibraryName, "", true, "", ""},
        {"from the server's folder: found as given, after bin/", "cstrike",
         "cstrike/addons/" + kLibraryName, "", true, "", ""},
        {"with its ending already", "cstrike", "../cstrike/addons/" + kLibraryFile, "", true, "",
         ""},
        {"from the game folder", "cstrike", "addons/" + kLibraryName, "", false,
         "the library in the game folder is named \"../cstrike/addons/" + kLibraryName + "\"", ""},
        {"unpacked into a folder the unpacker made", "cstrike/quellor-0.2",
         "../cstrike/addons/" + kLibraryName, "", false,
         "the package was unpacked into \"" + game +
             "/quellor-0.2\"; its addons/, cfg/ and "
             "sound/ belong in the game folder \"" +
             game + "\"",
         ""},
        {"unpacked into the server's folder", "", "../cstrike/addons/" + kLibraryName, "", false,
         "the package was unpacked into \"" + server + "\"", ""},
        {"unpacked into addons/", "cstrike/addons", "../cstrike/addons/" + kLibraryName, "", false,
         "a loader file lies one folder off, in \"" + game + "/addons/addons\"", ""},
        {"--game given the server's folder", "cstrike", "../cstrike/addons/" + kLibraryName,
         "server", false, "(run --game " + game + ")", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mistake);
        fs::remove_all(Game() / "addons");
        const fs::path addons = m_Server / c.folder / "addons";
        fs::create_directories(addons);
        fs::copy_file(QL_PLUGIN_LIBRARY, addons / kLibraryFile);
        Write(addons / "quellor.vdf", LoaderFileNaming(c.name));
        const std::string game_arg = std::string(c.game_arg) == "server" ? server : game;
        const HostRun run = RunHost({"--json", "--game", game_arg}, "plugin_print\n");
        EXPECT_EQ(run.exit_status, c.loads ? 0 : 1) << run.out << run.err;
        EXPECT_EQ(run.OfType("plugin").size(), c.loads ? 1u : 0u);
        const std::vector<std::string> errors = Texts(run, "error");
        if (c.error.empty()) {
            EXPECT_TRUE(errors.empty()) << run.out;
        } else {
            EXPECT_TRUE(AnyHolds(errors, c.error)) << run.out;
        }
        fs::remove_all(addons);
    }
}

// A folder of the server's path that holds the library extension (cs.source) keeps the loader
// from adding the ending: --game warns, and the name with its ending loads.
TEST_F(GameFolder, AFolderNamedWithTheExtensionDefeatsTheEndingAndIsWarnedOf) {
    const std::string extension = fs::path(QL_PLUGIN_LIBRARY).extension().string();
    const fs::path server = m_Server.parent_path() / ("server" + extension + "_" + "ending");
    fs::remove_all(server);
    fs::create_directories(server / "bin");
    fs::rename(Game(), server / "cstrike");
    const std::string game = (server / "cstrike").string();
    const fs::path vdf = server / "cstrike/addons/quellor.vdf";

    Write(vdf, LoaderFileNaming("../cstrike/addons/" + kLibraryName));
    HostRun run = RunHost({"--json", "--game", game}, "");
    EXPECT_EQ(run.exit_status, 1);
    ASSERT_EQ(Texts(run, "warning").size(), 1u) << run.out;
    EXPECT_NE(Texts(run, "warning")[0].find(
                  "name the library with its ending, \"../cstrike/addons/" + kLibraryFile + "\""),
              std::string::npos)
        << run.out;

    Write(vdf, LoaderFileNaming("../cstrike/addons/" + kLibraryFile));
    run = RunHost({"--json", "--game", game}, "");
    EXPECT_EQ(run.exit_status, 0) << run.out;
    EXPECT_TRUE(Texts(run, "warning").empty()) << run.out;
    fs::remove_all(server);
}

// Another plug-in's loader file sorts first: it is loaded, and Quellor's library is still
// checked as the server would load it.
TEST_F(GameFolder, EveryLoaderFilesLibraryLoadsInTheOrderOfTheirNames) {
    fs::copy_file(QL_PLUGIN_LIBRARY, Game() / "addons" / ("another" + kLibraryFile));
    Write(Game() / "addons/another.vdf",
          LoaderFileNaming("../cstrike/addons/another" + kLibraryName));
    Write(Game() / "addons/quellor.vdf", LoaderFileNaming("../cstrike/addons/" + kLibraryName));
    HostRun run = RunHost({"--json", "--game", GameArg()}, "plugin_print\nplugin_unload 1\n");
    EXPECT_EQ(run.exit_status, 0) << run.out;
    const std::vector<json> loads = run.OfType("load");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_NE(loads[0]["path"].get<std::string>().find("another"), std::string::npos);
    EXPECT_EQ(loads[1]["path"].get<std::string>().find("another"), std::string::npos);
    EXPECT_EQ(run.OfType("plugin").size(), 2u);
    // Which of them does what is told whenever the engine turns to another.
    EXPECT_FALSE(run.OfType("turn").empty());
    EXPECT_EQ(run.OfType("unload").size(), 2u);

    fs::remove(Game() / "addons" / kLibraryFile);
    run = RunHost({"--json", "--game", GameArg()}, "");
    EXPECT_EQ(run.exit_status, 1);
    ASSERT_EQ(run.OfType("error").size(), 1u) << run.out;
    EXPECT_EQ(run.OfType("error")[0]["file"], (Game() / "addons/quellor.vdf").string());
    EXPECT_EQ(run.OfType("load").size(), 1u);
}

TEST_F(GameFolder, PluginCommandsTakeNamesAsTheServerAndTheIndexPluginPrintShows) {
    Write(Game() / "addons/quellor.vdf",
          "\"Plugin\" { \"file\" \"../cstrike/addons/" + kLibraryName + "\" }");
    const HostRun run = RunHost({"--json", "--game", GameArg()},
                                "plugin_pause 0\nplugin_print\nplugin_unpause 0\n"
                                "plugin_unload 1\nplugin_unload 0\nplugin_print\n"
                                "plugin_load ../cstrike/addons/" +
                                    kLibraryName + "\nplugin_unload x\nplugin_unload\n");
    EXPECT_EQ(run.exit_status, 1);
    std::vector<std::string> errors;
    for (const json& error : run.OfType("error")) errors.push_back(error["text"]);
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "no plug-in has the index \"1\" (plugin_print lists them)",
                          "no plug-in has the index \"x\" (plugin_print lists them)"}));
    EXPECT_EQ(run.OfType("plugin").size(), 1u);
    EXPECT_EQ(run.OfType("load").size(), 2u);
    EXPECT_EQ(run.OfType("unload").size(), 2u);
}

TEST_F(GameFolder, AServerCfgPlaysItsServerCommandsSkippedAndNotedOnce) {
    Write(Game() / "addons/quellor.vdf",
          "\"Plugin\" { \"file\" \"../cstrike/addons/" + kLibraryName + "\" }");
    fs::copy_file(Script("game/server.cfg"), Game() / "cfg/server.cfg");
    // exec finds the game folder's cfg/ first, whatever the current folder.
    const std::string match = std::string(QL_SOURCE_DIR) + "/examples/match.txt";
    const HostRun run = RunHost({"--json", "--game", GameArg()},
                                "exec server.cfg\nexec server.cfg\nexec " + match + "\n", "/");
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_TRUE(run.OfType("error").empty()) << run.out;
    std::vector<std::string> skipped;
    for (const json& record : run.OfType("skipped")) {
        const std::string text = record["text"];
        skipped.push_back(text.substr(0, text.find(' ', 1)));
    }
    EXPECT_EQ(skipped, (std::vector<std::string>{
                           "\"rcon_password\"", "\"sv_contact\"", "\"sv_region\"", "\"sv_maxrate\"",
                           "\"mp_roundtime\"", "\"mp_freezetime\"", "\"mp_autoteambalance\"",
                           "\"decalfrequency\"", "\"log\"", "\"sv_logbans\"", "cannot", "cannot",
                           "\"writeid\"", "\"writeip\""}));
    EXPECT_EQ(run.OfType("echo").front()["text"], "server.cfg done");
    // The engine's own variables are set; a password is never shown.
    const HostRun password = RunHost({"--json"}, "sv_password hidden\nsv_password\nsv_gravity\n");
    EXPECT_EQ(password.out.find("hidden"), std::string::npos) << password.out;
    ASSERT_EQ(password.OfType("cvar").size(), 1u);
    EXPECT_EQ(password.OfType("cvar")[0]["value"], "800");
    // The match plays as without the game folder.
    const HostRun plain = RunHost({"--json", match});
    EXPECT_EQ(run.OfType("hud"), plain.OfType("hud"));
    EXPECT_EQ(run.OfType("command"), plain.OfType("command"));
}

}  // namespace
