// The C engine: loads the plug-in library named on the command line from this program's
// folder, plays a short match on it through the engine's binary interface and says whether
// everything held. Exit status 0 when it did, 1 on any report, 2 for a bad command line.
#include <stdio.h>

#include "match.h"
#include "platform_abi.h"
#include "plugin_library.h"
#include "report.h"
#include "server_state.h"
#include "support_hooks.h"

// A plug-in whose tables differ from the engine's can make the engine call the wrong method,
// and the process may fault. The guard turns that into one report line naming the step, and
// ends the process with status 1 (not under AddressSanitizer, whose own report says more).
#if defined(__SANITIZE_ADDRESS__)

static void crash_guard_install(void) {}

#elif defined(_WIN32)
#include <windows.h>

static LONG WINAPI on_fault(EXCEPTION_POINTERS* fault) {
    char why[96];
    snprintf(why, sizeof why, "the process faulted (exception 0x%08lX at %p)",
             fault->ExceptionRecord->ExceptionCode, fault->ExceptionRecord->ExceptionAddress);
    report("%s", why);
    report_stop("a fault leaves nothing to check");
}

static void crash_guard_install(void) { SetUnhandledExceptionFilter(on_fault); }

#else
#include <signal.h>
#include <string.h>

// Not async-signal-safe, but the process ends right after and the report is worth the risk.
static void on_fault(int signal_number) {
    report("the process faulted (signal %d)", signal_number);
    report_stop("a fault leaves nothing to check");
}

static void crash_guard_install(void) {
    struct sigaction action;
    memset(&action, 0, sizeof action);
    action.sa_handler = on_fault;
    sigemptyset(&action.sa_mask);
    const int signals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
    for (size_t i = 0; i < sizeof signals / sizeof signals[0]; ++i)
        sigaction(signals[i], &action, NULL);
}

#endif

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
