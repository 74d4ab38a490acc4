// quellor-host run as a process on sound files: --write-res writing and updating a map's
// download list, and --check --sounds looking the cfg's sounds up in a sound/ folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "tests/host/run_host.h"

namespace {

namespace fs = std::filesystem;

// Serves two ends below: a cfg to check, and in ExitStatus also a path that exists but is no
// folder.
const std::string kShippedCfg = std::string(QL_SOURCE_DIR) + "/examples/quellor.cfg";

// The download list of the plug-in's defaults, in the order it registers its variables.
const char* const kDefaultSounds[] = {
    "misc/headshot.wav",   "misc/firstblood.wav",    "misc/prepare.wav",
    "misc/multikill.wav",  "misc/ultrakill.wav",     "misc/killingspree.wav",
    "misc/rampage.wav",    "misc/unstoppable.wav",   "misc/wickedsick.wav",
    "misc/holyshit.wav",   "misc/ludicrouskill.wav", "misc/monsterkill.wav",
    "misc/dominating.wav", "misc/godlike.wav"};

// Replaces a file already there, so a loop can write the same path anew for each case. The stream
// is a temporary that closes at the end of its statement, so the text is in the file before a test
// starts the host on it.
void WriteFile(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A fresh folder of the test's own, apart from those of other test runs at the same time.
std::string Folder(const std::string& name) {
    // The process id keeps runs at the same time apart, and name keeps the tests of one run apart,
    // so each test must pass a name of its own.
    const std::string folder =
        testing::TempDir() + "sound_files_" + std::to_string(getpid()) + "_" + name;
    // Process ids come round again, so a folder of an earlier run may still lie here, and its
    // files would change what the host finds. Removing a folder that does not exist is no error.
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// Gives the lines as the host writes them into a new list: "misc/a.wav" becomes a tab,
// "sound/misc/a.wav", a tab, "file" and a line end. The order of sounds is kept, so comparing with
// the result also checks the order of the entries.
std::string Entries(const std::vector<std::string>& sounds) {
    std::string entries;
    for (const std::string& sound : sounds) entries += "\t\"sound/" + sound + "\"\t\"file\"\n";
    return entries;
}

// Returns a new vector each time, so a test may edit its copy into the list it expects, as the
// update test does.
std::vector<std::string> DefaultSounds() {
    return {std::begin(kDefaultSounds), std::end(kDefaultSounds)};
}

TEST(WriteRes, MakesANewListOfEverySoundTheDefaultsName) {
    // The folder is fresh and holds no de_dust.res, so the host has to make the list instead of
    // updating one.
    const std::string list = Folder("new") + "/de_dust.res";
    const HostRun run = RunHost({"--write-res", list});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    // Joining the two streams checks in one step that both are empty and shows the stray text of
    // either if not.
    EXPECT_EQ(run.out + run.err, "");
    EXPECT_EQ(ReadWholeFile(list), "\"resources\"\n{\n" + Entries(DefaultSounds()) + "}\n");
    // "-" writes the list to standard output.
    EXPECT_EQ(RunHost({"--write-res", "-"}).out, ReadWholeFile(list));
}

TEST(WriteRes, UpdatesAListWithEntriesOfItsOwnFromTheCfgsValues) {
    const std::string folder = Folder("update");
    const std::string list = folder + "/de_dust.res";
    // Differs from a list the host makes in what an update could spoil: a comment before the
    // block, one behind an entry, four spaces instead of a tab, and an entry for a sound that the
    // defaults name too.
    const std::string own =
        "// de_dust: what clients fetch\n"
        "\"resources\"\n"
        "{\n"
        "    \"maps/de_dust.txt\"      \"file\"   // the briefing\n"
        "    \"sound/misc/headshot.wav\" \"file\"\n"
        "}\n";
    WriteFile(list, own);
    // Two variables get values of their own and the others keep their defaults, so the update has
    // to mix both. The echo would show on standard output if the cfg's output were passed on.
    const std::string cfg = TemporaryScript(
        "two_sounds.cfg",
        "ql_prepare_sound \"announcer/go.wav\"\nql_multikill_14 \"announcer/god.mp3\"\n"
        "echo set\n");
    const HostRun run = RunHost({"--write-res", list, cfg});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.out + run.err, "");  // the cfg's own output is not shown

    // Built by position from the defaults: with the headshot gone, index 0 is firstblood.wav and
    // index 1 is prepare.wav, the default that ql_prepare_sound replaces. The last one,
    // godlike.wav, belongs to ql_multikill_14. A change in the order of kDefaultSounds has to be
    // followed here.
    std::vector<std::string> added = DefaultSounds();
    added.erase(added.begin());  // the headshot is listed already
    added[1] = "announcer/go.wav";
    added.back() = "announcer/god.mp3";
    std::string expected = own;
    std::string entries = Entries(added);
    // Each round turns one leading tab into spaces, after which that entry no longer matches, so
    // the loop ends. The tab between the path and "file" stays, as the text behind it does not
    // begin with "sound.
    for (size_t tab; (tab = entries.find("\t\"sound")) != std::string::npos;) {
        entries.replace(tab, 1, "    ");  // the list's own indentation
    }
    // New entries belong after the list's own, directly before the brace that closes the block.
    // The rest of the text must come back byte for byte, comments included.
    expected.insert(expected.rfind('}'), entries);
    EXPECT_EQ(ReadWholeFile(list), expected);

    // Once more: nothing to add, nothing changes.
    EXPECT_EQ(RunHost({"--write-res", list, cfg}).exit_status, 0);
    EXPECT_EQ(ReadWholeFile(list), expected);
}

TEST(WriteRes, RefusesAPathThatLeadsOutOfTheSoundFolder) {
    const std::string list = Folder("hostile") + "/de_dust.res";
    // A valid list in a single line, so that a refusal can come from the path alone and not from
    // the list.
    const std::string own = "\"resources\" { \"maps/de_dust.txt\" \"file\" }\n";
    // The paths stand as the cfg holds them, so four backslashes here are two in the cfg. A ".."
    // counts when it is a whole part of the path: "misc/.." is refused although it leads no
    // further than sound/ itself, while "..x.wav" and "x..wav" are plain file names. A colon is
    // refused in any of the places tried, but the reason given depends on whether a single letter
    // at the start precedes it.
    const struct {
        const char* path;
        const char* how;  // "" for a path that stays inside
    } cases[] = {
        {"../cfg/server.cfg", "with \"..\""},
        {"misc/../../cfg/server.cfg", "with \"..\""},
        {"misc/..", "with \"..\""},
        {"..\\\\cfg\\\\server.cfg", "with \"..\""},
        {"misc\\\\..\\\\..\\\\x.wav", "with \"..\""},
        {"/etc/passwd", "as an absolute path"},
        {"\\\\\\\\server\\\\share\\\\x.wav", "as an absolute path"},
        {"C:/x.wav", "with a drive letter"},
        {"c:x.wav", "with a drive letter"},
        {"misc/x.wav:stream", "with a colon"},
        {"misc/..x.wav", ""},
        {"misc/x..wav", ""},
        {"./misc/x.wav", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // An accepted path adds entries to the list, so each case starts again from the same text.
        WriteFile(list, own);
        const std::string cfg =
            TemporaryScript("hostile.cfg", std::string("ql_firstblood_sound \"") + c.path + "\"\n");
        const HostRun run = RunHost({"--write-res", list, cfg});
        // A path that stays inside is listed as it was written, not tidied: "./misc/x.wav" has to
        // appear as "sound/./misc/x.wav".
        if (*c.how == '\0') {
            EXPECT_EQ(run.exit_status, 0) << run.err;
            EXPECT_NE(ReadWholeFile(list).find(std::string("\"sound/") + c.path + "\""),
                      std::string::npos);
            continue;
        }
        EXPECT_EQ(run.exit_status, 1);
        // The message must name the variable, so that an operator can find the setting among many
        // in a cfg.
        EXPECT_NE(run.err.find("ql_firstblood_sound"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(std::string("leads out of the sound/ folder ") + c.how),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(list + " is left as it was"), std::string::npos) << run.err;
        // One refused path stops the whole update. The sounds of the other variables, which are
        // fine, must not be added either.
        EXPECT_EQ(ReadWholeFile(list), own);
    }
}

TEST(WriteRes, LeavesAloneWhatIsNoListAndSaysWhy) {
    const std::string folder = Folder("no_list");
    const std::string broken = folder + "/broken.res";
    WriteFile(broken, "\"resources\"\n{\n\t\"maps/x.txt\" \"file\"\n");
    // Status 1 is for a list that cannot be read, written or filled, and status 2 for options that
    // do not go together. The script with plugin_unload leaves no sound variable to take a path
    // from, and that is reported instead of an empty list being written.
    const struct {
        std::vector<std::string> args;
        int status;
        std::string error;
    } cases[] = {
        {{"--write-res", broken}, 1, "line 4: the block is not closed with }); it is left as"},
        {{"--write-res", folder}, 1, "cannot write the download list"},
        {{"--write-res", folder + "/no/such/folder.res"}, 1, "cannot write"},
        {{"--write-res", broken, TemporaryScript("unload.txt", "plugin_unload\n")},
         1,
         "holds no sound variable"},
        {{"--write-res", broken, "--check", kShippedCfg}, 2, "excludes"},
        {{"--write-res", broken, "--json"}, 2, "excludes"},
        {{"--no-plugin", "--write-res", broken}, 2, "excludes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        const HostRun run = RunHost(c.args);
        EXPECT_EQ(run.exit_status, c.status);
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
    // One look after the loop is enough: none of the cases may write to this file, so a change by
    // any of them would still show here.
    EXPECT_EQ(ReadWholeFile(broken), "\"resources\"\n{\n\t\"maps/x.txt\" \"file\"\n");
}

// Gives the number lowest byte first, as RIFF files store theirs: Little(22050, 4) is 0x5622 and
// becomes the bytes 22 56 00 00 in hexadecimal. bytes may be 4 at most, since shifting a uint32_t
// by 32 or more is undefined.
std::string Little(uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
    return out;
}

// A hand-made RIFF WAVE file: a "fmt " chunk of format_tag, channels, rate and bits (then
// extension, for the formats that have one), data_bytes of a tone, then the chunks after.
std::string Wave(int format_tag, int channels, int rate, int bits, size_t data_bytes,
                 const std::string& extension = "", const std::string& after = "",
                 int block_align = 0) {
    // Zero stands for the block size of plain PCM, such as 2 * 16 / 8 = 4 bytes for 16-bit stereo.
    // The formula does not serve 4-bit ADPCM, where 1 * 4 / 8 gives 0, so those cases pass their
    // own size.
    if (block_align == 0) block_align = channels * bits / 8;
    std::string data;
    // A ramp of byte values from 0 to 228 in steps of 12 that starts again after 20 bytes. The
    // count is in bytes, not samples, whatever the format.
    for (size_t i = 0; i < data_bytes; ++i) data += static_cast<char>(i % 20 * 12);
    // The fixed fields make 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes. The chunk size below is taken from
    // the finished string, so an extension is counted without further care.
    const std::string format = Little(format_tag, 2) + Little(channels, 2) + Little(rate, 4) +
                               Little(rate * block_align, 4) + Little(block_align, 2) +
                               Little(bits, 2) + extension;
    const std::string body = "WAVEfmt " + Little(format.size(), 4) + format + "data" +
                             Little(data.size(), 4) + data + after;
    // The RIFF size leaves out its own eight bytes of header. With the default 4000 bytes of data
    // the body is 8 + 4 + 16 + 4 + 4 + 4000 = 4036 bytes and the file 4044.
    return "RIFF" + Little(body.size(), 4) + body;
}

// 2000 samples of PCM 16-bit mono at 22,050 Hz, as the pack's own files are.
std::string Wave(size_t data_bytes = 4000) { return Wave(1, 1, 22050, 16, data_bytes); }

TEST(CheckSounds, ThePackCoversEveryDefault) {
    // The pack is made by the build and may be absent. The test is then skipped with the reason
    // instead of failing for each sound.
    if (!QL_SOUNDS_MADE) GTEST_SKIP() << QL_SOUNDS_MISSING;
    const HostRun run = RunHost({"--check", kShippedCfg, "--sounds", QL_SOUND_DIR});
    EXPECT_EQ(run.exit_status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.find("missing") == std::string::npos) << run.out;
    const std::string summary =
        "checked 1 cfg, 42 settings of the plug-in's variables: no findings; 2 notes\n";
    // Compares the end of the output, as the notes come before the summary. The min keeps the
    // start at 0 when the output is shorter than the summary. Without it the unsigned subtraction
    // would wrap and substr would throw, hiding what the host printed.
    EXPECT_EQ(run.out.substr(run.out.size() - std::min(run.out.size(), summary.size())), summary);
}

TEST(CheckSounds, ReportsEachSoundAClientCannotPlay) {
    const std::string folder = Folder("check");
    // The two playable waves. prepare.wav is the default of ql_prepare_sound, which the cfg does
    // not set, so that variable must bring no finding. headshot.wav is named for ql_multikill_12.
    WriteFile(folder + "/sound/misc/prepare.wav", Wave());
    WriteFile(folder + "/sound/misc/headshot.wav", Wave());
    WriteFile(folder + "/sound/misc/empty.wav", "");
    // 8000 bytes are 2000 samples of 32 bits, so the length is in order and the format tag 3 is
    // what the report has to name.
    WriteFile(folder + "/sound/misc/adpcm.wav", Wave(3, 1, 22050, 32, 8000));
    // Keeps the 44 bytes of header and 56 bytes of data, while the "data" chunk still claims 4000.
    WriteFile(folder + "/sound/misc/cut.wav", Wave().substr(0, 100));
    // A complete header whose "data" chunk has size 0, which is reported differently from the file
    // of no bytes above.
    WriteFile(folder + "/sound/misc/silent.wav", Wave(0));
    // The opening "ID3" tag is enough for the check to take it as a song, although only zeros
    // follow. fake.mp3 has neither a tag nor a frame and is refused.
    WriteFile(folder + "/sound/misc/song.mp3", "ID3\x04" + std::string(100, '\0'));
    WriteFile(folder + "/sound/misc/fake.mp3", "not a song");
    // Begins with the header of an MPEG audio frame, so the finding rests on the content
    // disagreeing with the name.
    WriteFile(folder + "/sound/misc/song.wav", "\xFF\xFB\x90\x64" + std::string(100, '\0'));
    // The path exists and ends in .wav but is a folder, which must be told apart from a missing
    // file.
    fs::create_directories(folder + "/sound/misc/folder.wav");
    // The line numbers in the report count the lines of this text. The fourth line holds two
    // settings, so its eleven lines make twelve settings, and both findings for that line carry
    // the number 4.
    WriteFile(folder + "/my.cfg",
              "ql_headshot_sound \"misc/empty.wav\"\n"
              "ql_firstblood_sound \"misc/adpcm.wav\"\n"
              "ql_multikill_3 \"misc/song.mp3\" // plays\n"
              "ql_multikill_5 \"misc/fake.mp3\"; ql_multikill_6 \"misc/folder.wav\"\n"
              "ql_multikill_7 \"misc/cut.wav\"\n"
              "ql_multikill_8 \"misc/silent.wav\"\n"
              "ql_multikill_9 \"misc/song.wav\"\n"
              "ql_multikill_10 \"../misc/prepare.wav\"\n"
              "ql_multikill_11 \"\"\n"
              "ql_multikill_12 \"misc/headshot.wav\"\n"
              "ql_multikill_13 \"misc/missing.wav\"\n");
    // my.cfg and sound are relative to the test's folder, so the report shows these short names
    // and can be compared in full, without the folder's changing path.
    const HostRun run = RunHost({"--check", "my.cfg", "--sounds", "sound"}, "", folder);
    EXPECT_EQ(run.exit_status, 1) << run.err;
    EXPECT_EQ(run.err, "");
    // The same advice ends each finding about a file. The path with ".." and the empty path get
    // advice of their own, since putting a file there would not help.
    const std::string unplayable =
        " (a client without a playable file hears nothing for it; put the sound there, or name "
        "one that is)\n";
    // The whole output is compared, so the order counts: the cfg's settings by line first, then
    // the default it keeps, which has no line number. The eleven findings are those of the twelve
    // settings less the two that play, ql_multikill_3 and ql_multikill_12, plus the default of
    // ql_multikill_14.
    EXPECT_EQ(
        run.out,
        "my.cfg:1: ql_headshot_sound \"misc/empty.wav\", but sound/misc/empty.wav is not a "
        "sound a client plays: it is empty" +
            unplayable +
            "my.cfg:2: ql_firstblood_sound \"misc/adpcm.wav\", but sound/misc/adpcm.wav is not "
            "a sound a client plays: its samples are neither PCM nor MS-ADPCM (format 3)" +
            unplayable +
            "my.cfg:4: ql_multikill_5 \"misc/fake.mp3\", but sound/misc/fake.mp3 is not a "
            "sound a client plays: it holds no MPEG audio" +
            unplayable +
            "my.cfg:4: ql_multikill_6 \"misc/folder.wav\", but sound/misc/folder.wav is not a "
            "file" +
            unplayable +
            "my.cfg:5: ql_multikill_7 \"misc/cut.wav\", but sound/misc/cut.wav is not a sound "
            "a client plays: cut short in its \"data\" chunk" +
            unplayable +
            "my.cfg:6: ql_multikill_8 \"misc/silent.wav\", but sound/misc/silent.wav is not a "
            "sound a client plays: it holds no samples" +
            unplayable +
            "my.cfg:7: ql_multikill_9 \"misc/song.wav\", but sound/misc/song.wav is not a "
            "sound a client plays: it holds MPEG audio under a .wav name" +
            unplayable +
            "my.cfg:8: ql_multikill_10 \"../misc/prepare.wav\" leads out of the sound/ folder "
            "with \"..\" (a client plays no such sound, and no download list may name it; "
            "write a path inside sound/, such as \"misc/prepare.wav\")\n"
            // The empty path is the value check's alone: it names no file to look up.
            "my.cfg:9: ql_multikill_11 \"\" is empty (clients play nothing; write a sound "
            "path, such as \"misc/ludicrouskill.wav\")\n"
            "my.cfg:11: ql_multikill_13 \"misc/missing.wav\", but sound/misc/missing.wav is "
            "missing" +
            unplayable +
            "my.cfg: ql_multikill_14 keeps its default \"misc/godlike.wav\", but "
            "sound/misc/godlike.wav is missing" +
            unplayable + "checked 1 cfg, 12 settings of the plug-in's variables: 11 findings\n");
}

TEST(CheckSounds, JudgesAWaveAsTheEnginePlaysIt) {
    // MS-ADPCM's extension: its size, samples per block, then the seven coefficient pairs.
    std::string coefficients;
    // Fourteen numbers of 2 bytes make the 28 bytes of the seven pairs.
    for (int i = 0; i < 14; ++i) coefficients += Little(i * 100, 2);
    // The size 32 does not count its own two bytes: 2 for the samples per block, 2 for the number
    // of pairs and 28 for the pairs. With blocks of 256 bytes, mono, 500 samples fit: 7 bytes of
    // block header hold two of them, and the other 249 bytes hold two each.
    const std::string adpcm = Little(32, 2) + Little(500, 2) + Little(7, 2) + coefficients;
    // One cue point: 4 bytes for the count and 24 for the point make the 28 of the chunk size.
    const std::string cue = "cue " + Little(28, 4) + Little(1, 4) + std::string(24, '\0');
    // A harmless chunk with nothing but its type, to show that further chunks after the data are
    // allowed.
    const std::string list = "LIST" + Little(4, 4) + "INFO";
    // A loop point behind more empty chunks than a reading lists.
    std::string crowd;
    // Each is an id and a size of 0, 8 bytes in all. The cue chunk put after them must still be
    // found.
    for (int i = 0; i < 100; ++i) crowd += "junk" + Little(0, 4);
    // The two openings tell apart files that a client cannot play and files that play but not as
    // an announcement should. The comparison at the end picks the closing advice by them.
    const std::string unplayable = "not a sound a client plays: ";
    const std::string misplayed = "no announcement as a client plays it: ";
    // The length limit includes 10 s: 110250 bytes at 11025 a second are exactly 10 s and pass,
    // while 115763 bytes are 10.5 s and do not. For MS-ADPCM the length comes from the blocks: 530
    // * 500 / 22050 is 12.02, shown as 12.0.
    const struct {
        const char* name;
        std::string bytes;
        std::string problem;  // "" for none
    } cases[] = {
        {"pcm16_mono_22050", Wave(), ""},
        {"pcm8_stereo_11025", Wave(1, 2, 11025, 8, 4000), ""},
        {"pcm16_stereo_44100_list", Wave(1, 2, 44100, 16, 4000, "", list), ""},
        {"adpcm_mono_22050", Wave(2, 1, 22050, 4, 256 * 8, adpcm, "", 256), ""},
        {"pcm16_mono_48000", Wave(1, 1, 48000, 16, 4000),
         unplayable + "its sample rate is 48000 Hz; the engine plays 11025, 22050 or 44100 Hz"},
        {"pcm16_mono_8000", Wave(1, 1, 8000, 16, 4000),
         unplayable + "its sample rate is 8000 Hz; the engine plays 11025, 22050 or 44100 Hz"},
        {"pcm16_6_channels", Wave(1, 6, 22050, 16, 4800),
         unplayable + "it has 6 channels, not 1 or 2"},
        {"pcm24", Wave(1, 1, 22050, 24, 6000),
         unplayable + "its samples have 24 bits, not 8 or 16"},
        {"ima_adpcm", Wave(0x11, 1, 22050, 4, 2048, Little(2, 2) + Little(505, 2), "", 256),
         unplayable +
             "its samples are IMA ADPCM, which the engine does not decode (PCM and MS-ADPCM it "
             "does)"},
        {"adpcm_without_extension", Wave(2, 1, 22050, 4, 2048, "", "", 256),
         unplayable + "its MS-ADPCM format gives no block size or no samples per block"},
        {"cue", Wave(1, 1, 22050, 16, 4000, "", cue),
         misplayed +
             "it has a \"cue \" chunk, which the engine takes as a loop point (a player would "
             "hear it again and again until the next sound; save it without cue points)"},
        {"cue_behind_a_crowd", Wave(1, 1, 22050, 16, 4000, "", crowd + cue),
         misplayed +
             "it has a \"cue \" chunk, which the engine takes as a loop point (a player would "
             "hear it again and again until the next sound; save it without cue points)"},
        // 10 s of 8-bit mono at 11,025 Hz, then 10.5 s.
        {"pcm8_10s", Wave(1, 1, 11025, 8, 110250), ""},
        {"pcm8_over_10s", Wave(1, 1, 11025, 8, 115763),
         misplayed + "it lasts 10.5 s, more than the 10 s an announcement may (it would play on "
                     "over the announcements after it; shorten it)"},
        // 2 channels of 16 bits at 44,100 Hz: 12 s.
        {"pcm16_stereo_12s", Wave(1, 2, 44100, 16, 44100 * 4 * 12),
         misplayed + "it lasts 12.0 s, more than the 10 s an announcement may (it would play on "
                     "over the announcements after it; shorten it)"},
        // 500 samples a block of 256 bytes: 530 blocks at 22,050 Hz are 12 s.
        {"adpcm_12s", Wave(2, 1, 22050, 4, 256 * 530, adpcm, "", 256),
         misplayed + "it lasts 12.0 s, more than the 10 s an announcement may (it would play on "
                     "over the announcements after it; shorten it)"},
    };
    const std::string folder = Folder("formats");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = std::string("misc/") + c.name + ".wav";
        WriteFile(folder + "/sound/" + path, c.bytes);
        // Written over for each case, while the waves have names of their own and stay beside each
        // other.
        WriteFile(folder + "/my.cfg", "ql_headshot_sound \"" + path + "\"\n");
        // Only the headshot's file is there; the other defaults' are missing.
        const HostRun run = RunHost({"--check", "my.cfg", "--sounds", "sound"}, "", folder);
        EXPECT_EQ(run.err, "");
        // The findings for the missing defaults follow and do not matter here. The headshot is the
        // cfg's only setting, so a finding for it comes first.
        const std::string first = run.out.substr(0, run.out.find('\n'));
        if (c.problem.empty()) {
            // With a good file the first line is about some other variable's missing default.
            EXPECT_EQ(first.find("ql_headshot_sound"), std::string::npos) << run.out;
            continue;
        }
        // rfind with position 0 looks at the very start only, so this asks whether the problem
        // begins with the unplayable opening. The other problems already end in advice of their
        // own.
        EXPECT_EQ(first, "my.cfg:1: ql_headshot_sound \"" + path + "\", but sound/" + path +
                             " is " + c.problem +
                             (c.problem.rfind(unplayable, 0) == 0
                                  ? " (a client without a playable file hears nothing for it; "
                                    "put the sound there, or name one that is)"
                                  : ""));
    }
}

TEST(CheckSounds, ExitStatus) {
    // Status 2 means that the check could not be made as asked, and 1 that it was made and has
    // findings.
    const struct {
        std::vector<std::string> args;
        int status;
        const char* error;
    } cases[] = {
        {{"--sounds", "."}, 2, "--sounds requires --check"},
        {{"--check", kShippedCfg, "--sounds", "/nonexistent"},
         2,
         "the sound folder \"/nonexistent\" is no folder"},
        {{"--check", kShippedCfg, "--sounds", kShippedCfg}, 2, "is no folder"},
        // Every default missing.
        {{"--check", kShippedCfg, "--sounds", "/"}, 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const HostRun run = RunHost(c.args);
        EXPECT_EQ(run.exit_status, c.status) << run.err;
        // An empty error is found in any text, so the last case asks nothing of standard error.
        EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
    }
}

// How operators write --sounds, for --check and --write-res: the option anywhere among the
// cfgs, a game folder for its sound/ folder, and a download list of files the server lacks.
TEST(SoundsOption, OperatorMistakes) {
    // The copy below needs the pack and would throw without it.
    if (!QL_SOUNDS_MADE) GTEST_SKIP() << QL_SOUNDS_MISSING;
    const std::string game = Folder("game");
    // The host knows a game folder by its holding both cfg/ and sound/, so both have to be there
    // for the advice to appear.
    fs::create_directories(game + "/cfg");
    // The sounds lie in subfolders such as misc/, which a copy without the recursive option would
    // leave out.
    fs::copy(QL_SOUND_DIR, game + "/sound", fs::copy_options::recursive);
    const std::string cfg = game + "/cfg/my.cfg";
    WriteFile(cfg, "ql_headshot_sound \"misc/nothere.wav\"\n");
    const std::string missing = "ql_headshot_sound \"misc/nothere.wav\"";
    // A missing file does not hold the list back: it is written with the entry, and the status of
    // 1 and the message tell of it. Giving the game folder ends a check with 2 but --write-res
    // with 1.
    const struct {
        const char* mistake;
        std::vector<std::string> args;
        int status;
        std::string out;  // a part of standard output, "" for any
        std::string err;  // a part of standard error, "" for none at all
    } cases[] = {
        {"--sounds right after --check",
         {"--check", "--sounds", QL_SOUND_DIR, kShippedCfg},
         0,
         "checked 1 cfg, 42 settings",
         ""},
        {"--sounds between two cfgs",
         {"--check", cfg, "--sounds", QL_SOUND_DIR, kShippedCfg},
         1,
         "checked 2 cfgs",
         ""},
        {"--sounds=DIR",
         {"--check", cfg, "--sounds=" + std::string(QL_SOUND_DIR)},
         1,
         missing + ", but",
         ""},
        {"the game folder for its sound/",
         {"--check", cfg, "--sounds", game},
         2,
         "",
         "is a game folder (it holds sound/ and cfg/), and sound paths are looked up under its "
         "sound/ folder: give --sounds " +
             game + "/sound"},
        {"a list naming a file the server lacks",
         {"--write-res", "-", "--sounds", game + "/sound", cfg},
         1,
         "\"sound/misc/nothere.wav\"",
         missing + " is listed, but " + game + "/sound/misc/nothere.wav is missing"},
        {"a list with every file there",
         {"--write-res", "-", "--sounds", game + "/sound"},
         0,
         "\"sound/misc/godlike.wav\"",
         ""},
        {"a list beside the game folder",
         {"--write-res", "-", "--sounds", game},
         1,
         "",
         "give --sounds " + game + "/sound"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mistake);
        const HostRun run = RunHost(c.args);
        EXPECT_EQ(run.exit_status, c.status) << run.out << run.err;
        EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
        // Searching for an empty text would succeed on any output, so a case that expects silence
        // needs a comparison.
        if (c.err.empty()) {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
        }
    }
    fs::remove_all(game);
}

}  // namespace
