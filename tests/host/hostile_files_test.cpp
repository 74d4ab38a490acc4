// quellor-host on the files an operator's folders, a careless copy or a stranger can hold:
// each writer (--write-cfg, --write-res, --html) before targets that are no plain file of the
// user's, and each reader (--check, its --sounds, --html --sounds, --write-res's list) before
// files that are no plain file, lead out of their folder or are far too big.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tests/host/run_host.h"

namespace {

namespace fs = std::filesystem;

// Each test builds a fresh folder holding some awkward file, runs the host program on it as a
// child process, then checks the exit status, the messages and what is left on disk. The tests of
// the writers loop over kWriters, a table that turns a target path into one command line per
// writing mode. The tests of the readers hand over download lists, cfgs and sound folders
// directly. Fixtures must be complete before the program starts, and any snapshot of names or
// contents is taken between those two steps. Some tests take another route when run as root,
// because root may change owners, mount file systems and write files whatever their mode.
const std::string kMatch = std::string(QL_SOURCE_DIR) + "/examples/match.txt";
// A well-formed download list, so --write-res accepts it as the existing target, while the other
// writers only have something to replace. Tests compare against it byte for byte to show that a
// refused write changed nothing.
const std::string kOldList = "\"resources\"\n{\n\t\"maps/old.txt\"\t\"file\"\n}\n";
// The same id appears as text in the setpriv arguments further down, so the two must change
// together.
constexpr uid_t kNobody = 65534;

// The stream is a temporary destroyed at the end of the statement, so the text is flushed and the
// file closed before the caller starts the program. An existing file is truncated first.
void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// The process id keeps test processes running at the same time out of each other's folders. Within
// one process a name gives the same path each time, emptied again, so a loop over the writers
// starts clean on every round.
std::string Folder(const std::string& name) {
    const std::string folder =
        testing::TempDir() + "hostile_files_" + std::to_string(getpid()) + "_" + name;
    // Removing a symbolic link removes the link and not what it leads to, so folders holding links
    // that point outside can be cleared this way.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The names in folder, to see that a failed write leaves nothing of its own behind.
std::set<std::string> Names(const std::string& folder) {
    // A set, because the order of directory iteration is unspecified and two snapshots have to
    // compare equal whenever they hold the same names.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

struct Writer {
    const char* name;
    // Gives the arguments after the program name. The target goes in at call time, since the
    // folder is made anew for each run.
    std::function<std::vector<std::string>(const std::string& target)> args;
    // What the target holds once written: it begins so.
    const char* written;
};

// A new writing mode added here is run by every test that loops over the table, so it has to meet
// the same rules on links, modes, refusals and full disks.
const Writer kWriters[] = {
    {"--write-cfg",
     [](const std::string& t) {
         return std::vector<std::string>{"--write-cfg", t};
     },
     "// The plug-in's console variables"},
    {"--write-res",
     [](const std::string& t) {
         return std::vector<std::string>{"--write-res", t};
     },
     "\"resources\"\n{\n\t\""},
    {"--html",
     [](const std::string& t) {
         // The page is made from a played match, so this writer needs an input file as well as its
         // target.
         return std::vector<std::string>{"--html", t, kMatch};
     },
     "<!DOCTYPE html>"},
};

// compare cuts the range to the length of text, so a text shorter than start gives false and no
// exception. An empty text against "<!DOCTYPE html>" is simply unequal.
bool BeginsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

TEST(HostileTargets, AWriterReplacesOnlyAPlainFileOfTheUsersAndLosesNothing) {
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const std::string folder = Folder("targets");
        const std::string target = folder + "/target";
        const std::string outside = folder + "/outside.txt";
        WriteFile(outside, "the operator's notes\n");

        // Another file's name beside the target, a link to a file elsewhere, is never written
        // through nor taken for the writer's own.
        fs::create_symlink("outside.txt", target + ".new");
        // The target does not exist yet, so this run also covers creating it from nothing.
        HostRun run = RunHost(writer.args(target));
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_TRUE(BeginsWith(ReadWholeFile(target), writer.written));
        EXPECT_EQ(ReadWholeFile(outside), "the operator's notes\n");
        EXPECT_TRUE(fs::is_symlink(target + ".new"));

        // A link as the target: the file it leads to is written, the link stays.
        fs::remove(target);
        const std::string real = folder + "/real";
        WriteFile(real, kOldList);
        // A relative link is resolved from the folder it lies in, so "real" means the file beside
        // the target whatever the working directory is.
        fs::create_symlink("real", target);
        run = RunHost(writer.args(target));
        EXPECT_EQ(run.exit_status, 0) << run.err;
        EXPECT_TRUE(fs::is_symlink(target));
        EXPECT_TRUE(BeginsWith(ReadWholeFile(real), writer.written));

        // The mode, and the owner where the user may give it, stay the old file's.
        fs::remove(target);
        WriteFile(target, kOldList);
        // Set with chmod so the umask has no say. A file newly created under the common umask 022
        // would get 0644 and be noticed.
        chmod(target.c_str(), 0640);
        // Giving a file to another user takes root, so an ordinary user's run checks the mode
        // alone.
        const bool root = geteuid() == 0;
        if (root) {
            ASSERT_EQ(chown(target.c_str(), kNobody, kNobody), 0);
        }
        run = RunHost(writer.args(target));
        EXPECT_EQ(run.exit_status, 0) << run.err;
        struct stat status {};
        ASSERT_EQ(stat(target.c_str(), &status), 0);
        // st_mode also carries the file type, and the mask drops it: a regular file's 0100640
        // becomes 0640.
        EXPECT_EQ(status.st_mode & 07777, 0640u);
        if (root) {
            EXPECT_EQ(status.st_uid, kNobody);
        }
    }
}

TEST(HostileTargets, WhatIsNoPlainFileOfTheUsersIsRefusedBeforeAnythingRuns) {
    const struct {
        const char* what;
        std::function<std::string(const std::string& folder)> make;  // returns the target
        const char* said;
    } targets[] = {
        {"a folder", [](const std::string& f) { return f; }, "a folder, not a file"},
        {"a named pipe",
         [](const std::string& f) {
             // Opening a pipe for writing normally waits for a reader, and there is none here, so
             // a writer that opened its target before looking at its type would hang.
             mkfifo((f + "/pipe").c_str(), 0600);
             return f + "/pipe";
         },
         "not a regular file"},
        {"a device", [](const std::string&) { return std::string("/dev/null"); },
         "not a regular file"},
        {"a link that leads nowhere",
         [](const std::string& f) {
             fs::create_symlink("nothing", f + "/dangling");
             return f + "/dangling";
         },
         "leads to no file"},
        {"a file of two hard links",
         [](const std::string& f) {
             // Replacing one name by a rename would leave the other name on the old contents,
             // while writing in place would change both. The file is therefore refused.
             WriteFile(f + "/one", kOldList);
             fs::create_hard_link(f + "/one", f + "/two");
             return f + "/one";
         },
         "2 hard links"},
        {"a file in a folder that is not there",
         [](const std::string& f) { return f + "/no/such/folder/target"; }, "no such folder"},
    };
    for (const Writer& writer : kWriters) {
        for (const auto& target : targets) {
            SCOPED_TRACE(std::string(writer.name) + " on " + target.what);
            const std::string folder = Folder("refused");
            const std::string path = target.make(folder);
            // Taken after make, whose own pipe, link or files belong to the expected state.
            const std::set<std::string> before = Names(folder);
            const HostRun run = RunHost(writer.args(path));
            EXPECT_EQ(run.exit_status, 1);
            EXPECT_NE(run.err.find(target.said), std::string::npos) << run.err;
            EXPECT_EQ(run.out.find("play"), std::string::npos) << "nothing is played";
            EXPECT_EQ(Names(folder), before);
            // Only the case with two hard links makes this file. Equal names alone would not show
            // that its contents survived.
            if (fs::exists(folder + "/one")) {
                EXPECT_EQ(ReadWholeFile(folder + "/one"), kOldList);
            }
        }
    }
    // The device lies outside the test folder, where the comparison of names cannot see a file
    // left beside it.
    EXPECT_FALSE(fs::exists("/dev/null-2"));
}

TEST(HostileTargets, AFileTheUserMayNotWriteIsLeftAlone) {
    // Root may write every file: the program then runs as nobody, who may not.
    const bool root = geteuid() == 0;
    // The program comes last, so whatever is appended becomes its arguments and not setpriv's. The
    // group options matter too: without them the child would keep root's groups.
    const std::vector<std::string> as_nobody = {"--reuid=65534", "--regid=65534", "--clear-groups",
                                                QL_HOST_PROGRAM};
    if (root) {
        if (!fs::exists("/usr/bin/setpriv")) GTEST_SKIP() << "no setpriv to run as nobody";
        // Nobody must reach the program, the plug-in and the match, which in a clone under
        // /root nobody does not.
        const std::string folder = Folder("nobody");
        fs::permissions(folder, fs::perms::all);
        std::vector<std::string> probe = as_nobody;
        probe.insert(probe.end(), {"--html", folder + "/probe.html", kMatch});
        // A trial run into a folder open to everyone. If even that fails, the surroundings are the
        // cause, and the test is skipped instead of failing on every writer.
        if (RunProgram("/usr/bin/setpriv", probe).exit_status != 0) {
            GTEST_SKIP() << "nobody cannot run " << QL_HOST_PROGRAM << " on " << kMatch;
        }
    }
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const std::string folder = Folder("read_only");
        // Whoever may write a folder may rename a new file over an old one in it, whatever the old
        // file's mode. With the folder open, only the target's own mode can speak against the
        // write.
        fs::permissions(folder, fs::perms::all);
        const std::string target = folder + "/target";
        WriteFile(target, kOldList);
        chmod(target.c_str(), 0444);
        std::vector<std::string> args = writer.args(target);
        if (root) args.insert(args.begin(), as_nobody.begin(), as_nobody.end());
        const HostRun run = root ? RunProgram("/usr/bin/setpriv", args) : RunHost(args);
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_NE(run.err.find("you may not write it"), std::string::npos) << run.err;
        EXPECT_EQ(ReadWholeFile(target), kOldList);
    }
}

TEST(HostileTargets, AFullDiskLeavesTheOldFileWhole) {
    // A small file system where this user may make one, else a limit on the size of files.
    const std::string folder = Folder("full");
    // The mount is tried only as root, and if it fails, as it may in a container, the test falls
    // back to the size limit.
    const bool mounted =
        geteuid() == 0 && mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=12k") == 0;
    for (const Writer& writer : kWriters) {
        SCOPED_TRACE(writer.name);
        const std::string target = folder + "/target";
        WriteFile(target, kOldList);
        // An old file of two pages of the disk's three, and a new one of two pages.
        std::string list = "\"resources\"\n{\n";
        while (list.size() < 5000) list += "\t\"maps/old.txt\"\t\"file\"\n";
        // The loop ends at 14 + 217 * 23 = 5005 bytes and the closing brace makes 5007, which is
        // more than one page of 4096 bytes and less than two.
        WriteFile(target, list + "}\n");
        const std::set<std::string> before = Names(folder);
        std::vector<std::string> args = writer.args(target);
        const std::string old = ReadWholeFile(target);
        if (!mounted) {
            // bash counts ulimit -f in units of 1024 bytes, so 4 allows 4096. Exceeding it
            // normally kills the process with SIGXFSZ, but an ignored signal stays ignored across
            // exec, and the write returns an error the program can report. The program's path
            // becomes $0 and the writer's arguments become "$@".
            args.insert(args.begin(),
                        {"-c", "trap '' XFSZ; ulimit -f 4; exec \"$0\" \"$@\"", QL_HOST_PROGRAM});
        }
        const HostRun run = mounted ? RunHost(args) : RunProgram("/bin/bash", args);
        EXPECT_EQ(run.exit_status, 1) << run.err;
        EXPECT_NE(run.err.find(mounted ? "No space left on device" : "File too large"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(ReadWholeFile(target), old);
        EXPECT_EQ(Names(folder), before);
    }
    // The checks in the loop are EXPECTs, which carry on after a failure. An ASSERT would return
    // from the test and leave the file system mounted.
    if (mounted) umount(folder.c_str());
}

TEST(HostileTargets, NoListIsWrittenWhenTheCfgFailed) {
    const std::string folder = Folder("failed_cfg");
    const std::string list = folder + "/de_nuke.res";
    WriteFile(list, kOldList);
    const std::string cfg = folder + "/q.cfg";
    // The quote before misc/mine.wav is not closed on its line, which makes the cfg fail while the
    // list itself is a good one.
    WriteFile(cfg, "ql_headshot_sound \"misc/mine.wav\n");
    const HostRun run = RunHost({"--write-res", list, cfg});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.err.find("is left as it was"), std::string::npos) << run.err;
    EXPECT_EQ(ReadWholeFile(list), kOldList);
}

TEST(HostileLists, WriteResTakesOnlyADownloadList) {
    const std::string folder = Folder("lists");
    const std::string long_word(300000, 'w');
    // The 5 MiB list is only blanks between its braces, so its size is the one thing to refuse.
    // The long word stays below 4 MiB and is reported by its length.
    const struct {
        const char* what;
        std::string text;
        const char* said;
    } lists[] = {
        {"a loader file", "\"Plugin\"\n{\n\t\"file\"\t\"../cstrike/addons/quellor\"\n}\n",
         "named \"Plugin\", not \"resources\""},
        {"two blocks", kOldList + "\"resources\"\n{\n}\n", "more follows"},
        {"a long word", "\"resources\"\n{\n\t\"" + long_word + "\"\n}\n", "(300000 bytes)"},
        {"a list of 5 MiB", "\"resources\"\n{\n" + std::string(5 << 20, ' ') + "}\n",
         "larger than 4 MiB"},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.what);
        const std::string path = folder + "/list.res";
        WriteFile(path, list.text);
        const HostRun run = RunHost({"--write-res", path});
        EXPECT_EQ(run.exit_status, 1);
        EXPECT_NE(run.err.find(list.said), std::string::npos) << run.err.substr(0, 1000);
        // The word of 300000 bytes must not be echoed, so the whole message has to stay short.
        EXPECT_LT(run.err.size(), 1000u);
        EXPECT_EQ(ReadWholeFile(path), list.text);
    }
    // Any letter case names the block.
    const std::string path = folder + "/upper.res";
    WriteFile(path, "\"RESOURCES\"\n{\n}\n");
    EXPECT_EQ(RunHost({"--write-res", path}).exit_status, 0);
    EXPECT_NE(ReadWholeFile(path).find("sound/misc/headshot.wav"), std::string::npos);
}

TEST(HostileCfgs, CheckReadsLinesAsTheConsoleDoes) {
    const std::string folder = Folder("cfgs");
    const std::string long_line = folder + "/long.cfg";
    // 19 bytes of setting and comment mark plus 70000 make 70019, over the limit of 65536. Apart
    // from its length the line is a valid setting followed by a comment.
    WriteFile(long_line, "ql_headshot \"1\" // " + std::string(70000, 'x') + "\n");
    HostRun run = RunHost({"--check", long_line});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_NE(run.out.find("long.cfg:1: a line of more than 65536 bytes"), std::string::npos)
        << run.out.substr(0, 1000);
    // The console skips it: playing it fails too.
    EXPECT_EQ(RunHost({long_line}).exit_status, 1);

    const std::string long_word = folder + "/word.cfg";
    // Both lines stay under 65536 bytes, so the words are judged and not the line. The first name
    // has 3 + 60000 bytes, the 60003 expected below.
    WriteFile(long_word, "ql_" + std::string(60000, 'x') + " 1\nql_headshot \"" +
                             std::string(60000, 'y') + "\"\n");
    run = RunHost({"--check", long_word});
    EXPECT_EQ(run.exit_status, 1);
    EXPECT_LT(run.out.size(), 2000u) << "no word is quoted whole";
    EXPECT_NE(run.out.find("(60003 bytes)"), std::string::npos) << run.out;

    const std::string pipe = folder + "/pipe.cfg";
    mkfifo(pipe.c_str(), 0600);
    run = RunHost({"--check", pipe});
    // A cfg that cannot be read gives 2, where a cfg that was read and found faulty gives 1 above.
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
}

// A sound folder holding what a client could never play and what lies outside it.
struct HostileSounds {
    // Members are initialized in the order they are declared, so folder has to stand before
    // sounds, which is built from it.
    std::string folder = Folder("sounds");
    std::string sounds = folder + "/sound";
    std::string secret = "the server's rcon password";

    HostileSounds() {
        fs::create_directories(sounds + "/misc");
        WriteFile(folder + "/secret.txt", secret);
        // Resolved from sound/misc, the two steps up lead past sound to the secret beside it.
        fs::create_symlink("../../secret.txt", sounds + "/misc/headshot.wav");
        mkfifo((sounds + "/misc/firstblood.wav").c_str(), 0600);
        // This link leads to a parent of the sound folder, so a walk that followed it would come
        // round to sound/outside again.
        fs::create_symlink(folder, sounds + "/outside");
    }
};

TEST(HostileSounds, CheckSoundsStaysInsideTheFolderAndReadsOnlyFiles) {
    const HostileSounds sounds;
    const std::string cfg = sounds.folder + "/q.cfg";
    WriteFile(cfg, "ql_prepare_sound \"outside/secret.txt.wav\"\n");
    const HostRun run = RunHost({"--check", cfg, "--sounds", sounds.sounds});
    EXPECT_EQ(run.exit_status, 1);
    // The last text stops after "but ", which leaves the reason given for that sound open.
    for (const std::string& said :
         {std::string("misc/headshot.wav is a symbolic link that leads out of the sound folder"),
          std::string("misc/firstblood.wav is not a file"),
          std::string("q.cfg:1: ql_prepare_sound \"outside/secret.txt.wav\", but ")}) {
        EXPECT_NE(run.out.find(said), std::string::npos) << said << "\n" << run.out;
    }
}

TEST(HostileSounds, ThePageTakesInNothingFromOutsideTheFolder) {
    const HostileSounds sounds;
    const std::string page = sounds.folder + "/evening.html";
    HostRun run = RunHost({"--html", page, "--sounds", sounds.sounds, kMatch});
    // Sounds that cannot be used do not fail the page. It is written, and it names each of them
    // with the reason.
    EXPECT_EQ(run.exit_status, 0) << run.err;
    const std::string html = ReadWholeFile(page);
    EXPECT_NE(html.find("misc/headshot.wav</code>: a symbolic link that leads out"),
              std::string::npos);
    EXPECT_NE(html.find("misc/firstblood.wav</code>: not a regular file"), std::string::npos);
    // Embedded sound data would carry this word, so its absence shows that neither the secret nor
    // any other file was taken in.
    EXPECT_EQ(html.find("base64"), std::string::npos);

    run = RunHost({"--html", page, "--sounds", "/nonexistent", kMatch});
    EXPECT_EQ(run.exit_status, 2);
    EXPECT_NE(run.err.find("the sound folder \"/nonexistent\" is no folder"), std::string::npos)
        << run.err;
}

TEST(HostileSounds, ManySpellingsOfOneBigSoundKeepThePageBounded) {
    const std::string folder = Folder("big_sounds");
    fs::create_directories(folder + "/sound/misc");
    WriteFile(folder + "/sound/misc/big.wav", std::string(8 << 20, 'x'));
    std::string script = "map de_test 4\nconnect 1 2 A\nconnect 2 3 B\n";
    // Repeated slashes and "." steps do not change where a path leads, so these are six names for
    // one file.
    for (const char* spelling : {"misc/big.wav", "misc//big.wav", "misc/./big.wav",
                                 "./misc/big.wav", "misc///big.wav", "./misc//big.wav"}) {
        // Each spelling is set and then used by a headshot, so every one of them is a sound the
        // page would want.
        script += "ql_headshot_sound \"" + std::string(spelling) + "\"\nkill 2 3 headshot\n";
    }
    WriteFile(folder + "/spellings.txt", script);
    const std::string page = folder + "/evening.html";
    const HostRun run =
        RunHost({"--html", page, "--sounds", folder + "/sound", folder + "/spellings.txt"});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    const std::string html = ReadWholeFile(page);
    // As base64, 8 MiB grow to about 10.7 MiB, so six copies would come to about 64 MiB. The 2 MiB
    // above the limit of 32 leave room for the rest of the page.
    EXPECT_LT(html.size(), 34u << 20);
    EXPECT_NE(html.find("the page holds 32 MiB of sounds already"), std::string::npos);
}

}  // namespace
