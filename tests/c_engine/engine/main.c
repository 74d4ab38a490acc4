// The C engine: loads the plug-in library named on the command line from this program's
// folder, plays a short match on it through the engine's binary interface and says whether
// everything held. Exit status 0 when it did, 1 on any report, 2 for a bad command line.
#include <stdio.h>

#include "crash_guard.h"
#include "match.h"
#include "platform_abi.h"
#include "plugin_library.h"
#include "report.h"
#include "server_state.h"
#include "support_hooks.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: c_engine PLUGIN_FILE_NAME (a library beside this program)\n");
        return 2;
    }
    char folder[1024], path[1200];
    if (!executable_folder(folder, sizeof folder)) {
        fprintf(stderr, "c_engine: cannot tell this program's folder\n");
        return 2;
    }
    snprintf(path, sizeof path, "%s%c%s", folder, path_separator, argv[1]);
    crash_guard_install();
    if (!support_hooks_install()) {
        printf("c_engine: vstdlib gives no control object: not the C stand-in\n");
        return 1;
    }
    struct match_tally tally;
    const bool played = match_play(path, &tally);
    server_release();
    support_control()->keyvalues_release_all();
    if (played && report_count() == 0) {
        printf(
            "c_engine: %s holds to the %s binary interface: %d steps, %d events, %d variables, "
            "%d deliveries as expected\n",
            argv[1], ABI_NAME, tally.steps, tally.events, tally.variables, tally.deliveries);
        return 0;
    }
    printf("c_engine: %s FAILED with %d report(s)\n", argv[1], report_count());
    return 1;
}
