// Adding to a map's download list: what was there stays as it was, new entries fit in.
#include <gtest/gtest.h>

#include "host/server/sounds/res_file.h"

namespace {

// Runs AddToResList over whole texts and compares the result byte by byte, with these two sounds
// as the files to add in most cases. The function returns an error text, "" for success, and
// writes the new list through its last argument. The tests therefore check both: what a good list
// becomes, and that a refused one leaves the output string alone.
const std::vector<std::string> kTwo = {"sound/misc/prepare.wav", "sound/misc/godlike.wav"};

TEST(ResList, AddsWhatItLacksAndKeepsEverythingElse) {
    // Each case gives the full text before and after, so a changed space or comment anywhere
    // fails. New entries go just before the closing brace and copy the list's habits: two spaces
    // of indentation where its entries have two, CR LF where its lines end so. A list on one line
    // has no indented entry to copy, so a line break and a tab are used.
    const struct {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"a new list", "",
         "\"resources\"\n{\n\t\"sound/misc/prepare.wav\"\t\"file\"\n"
         "\t\"sound/misc/godlike.wav\"\t\"file\"\n}\n"},
        {"comments alone, kept above the new block", "// de_dust\n",
         "// de_dust\n\"resources\"\n{\n\t\"sound/misc/prepare.wav\"\t\"file\"\n"
         "\t\"sound/misc/godlike.wav\"\t\"file\"\n}\n"},
        {"entries of its own, comments and odd spacing; indentation followed",
         "// my map\n\"Resources\"   {\n  \"maps/x.bsp\"    \"file\"  // the map\n"
         "  materials/x.vmt \"file\"\n   }   // end\n",
         "// my map\n\"Resources\"   {\n  \"maps/x.bsp\"    \"file\"  // the map\n"
         "  materials/x.vmt \"file\"\n  \"sound/misc/prepare.wav\"\t\"file\"\n"
         "  \"sound/misc/godlike.wav\"\t\"file\"\n   }   // end\n"},
        {"an entry already there, in other letter case and slashes",
         "\"resources\"\n{\n\t\"SOUND\\MISC\\Prepare.wav\"\t\"file\"\n}\n",
         "\"resources\"\n{\n\t\"SOUND\\MISC\\Prepare.wav\"\t\"file\"\n"
         "\t\"sound/misc/godlike.wav\"\t\"file\"\n}\n"},
        {"everything there already: unchanged",
         "resources{\"sound/misc/godlike.wav\" file \"sound/misc/prepare.wav\" file}",
         "resources{\"sound/misc/godlike.wav\" file \"sound/misc/prepare.wav\" file}"},
        {"on one line", "\"resources\" { \"maps/x.bsp\" \"file\" }",
         "\"resources\" { \"maps/x.bsp\" \"file\" \n\t\"sound/misc/prepare.wav\"\t\"file\"\n"
         "\t\"sound/misc/godlike.wav\"\t\"file\"\n}"},
        {"CR LF line ends, a byte-order mark, a condition and a block inside",
         "\xEF\xBB\xBF\"resources\"\r\n{\r\n\t\"a.txt\" \"file\" [$WIN32]\r\n"
         "\t\"nested\" { \"x\" \"y\" }\r\n}\r\n",
         "\xEF\xBB\xBF\"resources\"\r\n{\r\n\t\"a.txt\" \"file\" [$WIN32]\r\n"
         "\t\"nested\" { \"x\" \"y\" }\r\n\t\"sound/misc/prepare.wav\"\t\"file\"\r\n"
         "\t\"sound/misc/godlike.wav\"\t\"file\"\r\n}\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A value no case expects: when nothing needs adding, the function must still hand back
        // the text it was given rather than leave the output unset.
        std::string updated = "untouched";
        EXPECT_EQ(host::AddToResList(c.before, kTwo, &updated), "");
        EXPECT_EQ(updated, c.after);
    }
}

TEST(ResList, NamesEachFileOnce) {
    std::string updated;
    // The three names differ in letter case at most, so they count as one file, and the first
    // spelling is the one written.
    ASSERT_EQ(host::AddToResList("", {"sound/a.wav", "sound/A.wav", "sound/a.wav"}, &updated), "");
    EXPECT_EQ(updated, "\"resources\"\n{\n\t\"sound/a.wav\"\t\"file\"\n}\n");
}

TEST(ResList, RefusesTextThatIsNoList) {
    const struct {
        std::string text;
        const char* error;
    } cases[] = {
        {"\"resources\"\n{\n\t\"a.wav\" \"file\"\n", "line 4: the block is not closed with }"},
        {"\"resources\"\n{\n\t\"a.wav\" \"file\n}\n", "line 3: a double quote is left open"},
        {"{ \"a.wav\" \"file\" }", "line 1: the list does not begin with its name"},
        {"resources\n\"a.wav\" \"file\"", "line 2: no { after \"resources\""},
        {"resources {\n{ }\n}", "line 2: a { where a file name belongs"},
        {"resources { \"a.wav\" }", "line 1: \"a.wav\" has no value"},
        {"resources { \"a\" { \"b\" \"c\" }", "line 1: the block is not closed with }"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string updated = "untouched";
        EXPECT_EQ(host::AddToResList(c.text, kTwo, &updated), c.error);
        // A refused list must leave the caller's string as it was, so no half-made list can be
        // taken for a result.
        EXPECT_EQ(updated, "untouched");
    }
}

}  // namespace
