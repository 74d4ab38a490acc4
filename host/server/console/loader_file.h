// A server's loader files (addons/*.vdf): KeyValues text that names a plug-in library with
// its "file" key. The server reads every one of them at start-up.
#pragma once

#include <string>

namespace host {

struct LoaderFile {
    std::string file;   // the "file" key's value; "" when error is set
    std::string error;  // why the text names no library, "" when it does
    int line = 0;       // the line of the "file" key, or the one error is about (0: the whole text)
};

// Reads text as KeyValues (ground/keyvalues_text.h): a name, then a block in braces of keys
// and values; nested blocks, other keys and conditions in brackets ("[$WIN32]") are passed
// over. The first "file" key of the outer block (letter case ignored) is the library.
LoaderFile ReadLoaderFile(const std::string& text);
// Reads the loader file at path, a regular file of at most 64 KiB, with ReadLoaderFile; error
// also tells why it cannot be read.
LoaderFile ReadLoaderFileAt(const std::string& path);

}  // namespace host
