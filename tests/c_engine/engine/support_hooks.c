// The hooks the engine program installs in the stand-in support libraries.
#include "support_hooks.h"

#include <stdio.h>
#include <string.h>

#include "engine_interfaces.h"
#include "report.h"

// Records what the support libraries print and which ranges they ask random numbers for, then
// compares both with what a test expects. support_hooks_install places the callbacks in the
// control object, and from then on they fill the static lists below. A test scripts a value with
// random_script before the code under test runs and calls the check functions after it. Each check
// empties its own record, so the next test step starts from nothing.
#define MAX_LINES 32
#define MAX_ASKS 16

static struct {
    enum console_level level;
    char text[256];
} lines[MAX_LINES];
static int line_count;

static struct { int low, high; } asks[MAX_ASKS];
static int ask_count;
static bool value_scripted;
static int scripted_value;

static void on_print(enum console_level level, const char* text) {
    // Lines after the 32nd are dropped, so a check can compare no more than 32.
    if (line_count == MAX_LINES) return;
    lines[line_count].level = level;
    snprintf(lines[line_count].text, sizeof lines[line_count].text, "%s", text);
    ++line_count;
}

static int on_random_int(int low, int high) {
    // The count goes on past the array: after 20 calls ask_count is 20, with the first 16 ranges
    // kept.
    if (ask_count < MAX_ASKS) {
        asks[ask_count].low = low;
        asks[ask_count].high = high;
    }
    ++ask_count;
    if (!value_scripted) {
        report("RandomInt(%d, %d) asked with no value scripted", low, high);
        return low;
    }
    // A scripted value serves one call; a second call without a new script is reported and gets
    // low.
    value_scripted = false;
    return scripted_value;
}

static void on_fault(const char* text) { report("%s", text); }

bool support_hooks_install(void) {
    struct support_control* control = support_control();
    if (!control) return false;
    control->print = on_print;
    control->random_int = on_random_int;
    control->fault = on_fault;
    control->console = console_object();
    return true;
}

static const char* level_name(enum console_level level) {
    return level == CONSOLE_MSG ? "Msg" : "Warning";
}

void console_check(int count, const enum console_level* levels, const char* const* texts) {
    // Runs to the longer of the two lists: with 2 lines expected and 3 printed, the third pass
    // reports the extra one.
    for (int i = 0; i < count || i < line_count; ++i) {
        char want[300] = "", got[300] = "";
        if (i < count) escaped(texts[i], want, sizeof want);
        if (i < line_count) escaped(lines[i].text, got, sizeof got);
        if (i >= line_count)
            report("console line %d missing: %s \"%s\"", i + 1, level_name(levels[i]), want);
        else if (i >= count)
            report("console line %d not expected: %s \"%s\"", i + 1, level_name(lines[i].level),
                   got);
        else if (lines[i].level != levels[i] || strcmp(lines[i].text, texts[i]) != 0)
            report("console line %d: expected %s \"%s\", got %s \"%s\"", i + 1,
                   level_name(levels[i]), want, level_name(lines[i].level), got);
    }
    line_count = 0;
}

void random_script(int value) {
    value_scripted = true;
    scripted_value = value;
}

void random_check(bool asked, int low, int high) {
    if (!asked && ask_count)
        report("RandomInt asked %d time(s), first with (%d, %d); expected no call", ask_count,
               asks[0].low, asks[0].high);
    if (asked && ask_count != 1)
        report("RandomInt asked %d time(s); expected once, with (%d, %d)", ask_count, low, high);
    // Tested apart from the count, so two calls whose first range is wrong give two reports.
    if (asked && ask_count >= 1 && (asks[0].low != low || asks[0].high != high))
        report("RandomInt asked with (%d, %d); expected (%d, %d)", asks[0].low, asks[0].high, low,
               high);
    // on_random_int clears the flag when it hands the value out, so a flag still set means the
    // value was never used.
    if (value_scripted) report("a scripted RandomInt value was not asked for");
    ask_count = 0;
    value_scripted = false;
}
