// Fuzz target: the download list's KeyValues reader and writer. An input is a list's text,
// then the file names to add; whatever the text, adding keeps every entry it had in its
// order, names each file once, and adding the same files again changes nothing.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "host/server/sounds/res_file.h"
#include "util/ascii_case.h"

namespace {

std::string Key(std::string name) {
    for (char& c : name) c = c == '\\' ? '/' : LowerAscii(c);
    return name;
}

[[noreturn]] void Broken(const char* rule, const std::string& text) {
    std::fprintf(stderr, "broken rule: %s\n--- list:\n", rule);
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == '\n' || (byte >= 0x20 && byte < 0x7f)) {
            std::fputc(byte, stderr);
        } else {
            std::fprintf(stderr, "\\x%02x", byte);
        }
    }
    std::fprintf(stderr, "\n---\n");
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    std::vector<std::string> files;
    const int count = input.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < count; ++i) {
        // A name as --write-res adds them, which a download list can hold: a path in sound/
        // (never a condition such as [$WIN32]), with no double quote and no line break.
        const std::string file = "sound/" + input.ConsumeRandomLengthString(24);
        if (file.find_first_of("\"\r\n") == std::string::npos) files.push_back(file);
    }
    const std::string text = input.ConsumeRemainingBytesAsString();

    std::vector<std::string> before;
    const std::string unread = host::ReadResList(text, &before);
    std::string updated;
    const std::string refused = host::AddToResList(text, files, &updated);
    if (refused != unread) Broken("the reader and the writer disagree on what is a list", text);
    if (!refused.empty()) return 0;

    std::vector<std::string> after;
    if (!host::ReadResList(updated, &after).empty())
        Broken("the updated list does not read", updated);
    // Every entry kept, in its order, then each file it lacked once.
    if (after.size() < before.size()) Broken("an entry was lost", updated);
    for (size_t i = 0; i < before.size(); ++i) {
        if (after[i] != before[i]) Broken("an entry was changed", updated);
    }
    std::set<std::string> keys;
    for (const std::string& entry : before) keys.insert(Key(entry));
    size_t added = before.size();
    for (const std::string& file : files) {
        if (!keys.insert(Key(file)).second) continue;
        if (added >= after.size() || after[added] != file) Broken("a file was not added", updated);
        ++added;
    }
    if (added != after.size()) Broken("an entry came from nowhere", updated);

    std::string again;
    if (!host::AddToResList(updated, files, &again).empty() || again != updated) {
        Broken("adding the same files again changed the list", updated);
    }
    return 0;
}
