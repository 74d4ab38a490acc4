// quellor_named_killers LOG...: reads the --json records of quellor-host --log LOG... on
// standard input and tells how many streak messages name the killer of their own log line.
//   quellor-host --json --log a.log b.log | quellor_named_killers a.log b.log
#include <cstdio>
#include <iostream>

#include "tests/host/named_killers.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: quellor-host --json --log LOG... | quellor_named_killers LOG...\n";
        return 2;
    }
    const std::vector<std::string> paths(argv + 1, argv + argc);
    const KillerNaming counts = CountKillerNaming(paths, std::cin);
    if (!counts.error.empty()) {
        std::cerr << "quellor_named_killers: " << counts.error << "\n";
        return 2;
    }
    const double share = counts.streaks ? 100.0 * counts.killer / counts.streaks : 100.0;
    std::printf(
        "streak messages: %zu; naming the killer of their line: %zu (%.2f%%); "
        "(unknown): %zu; somebody else: %zu; players without a slot: %zu\n",
        counts.streaks, counts.killer, share, counts.unknown, counts.other, counts.unseated);
    for (const std::string& other : counts.others) std::printf("  %s\n", other.c_str());
    return 0;
}
