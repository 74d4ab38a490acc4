// The console's list of the plug-in's variables and the checks of their fields, read by offsets
// exactly as the server's console reads them.
#include "variables.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "convar_calls.h"
#include "memory_probe.h"
#include "report.h"

// Keeps the addresses of the registered variables in order of arrival and compares the memory
// behind them with the expected table. variables_register checks each one on arrival,
// variables_check_registered looks at them again after loading, and variables_find turns a name
// into an address for the later value and notice checks. Memory is read through copy_readable and
// read_text, so a bad pointer becomes a report. Change notices are kept in a separate list until
// variables_check_notice compares and clears them.
#define MAX_REGISTERED 64

static struct con_command_base* registered[MAX_REGISTERED];
static int registered_count;

// Reports a text field that cannot be read or differs from want.
static void check_text(const char* variable, const char* field, const char* address,
                       const char* want) {
    char text[512], shown[600];
    // The text must be read into the local buffer before strcmp may look at it.
    if (!read_text(address, text, sizeof text))
        report("%s: %s (%p) cannot be read as a text", variable, field, (const void*)address);
    else if (strcmp(text, want) != 0)
        report("%s: %s is \"%s\"; expected \"%s\"", variable, field,
               escaped(text, shown, sizeof shown), want);
}

// Copies the whole variable; false (reported) when it cannot be read.
static bool read_variable(const void* address, const char* name, struct con_var* out) {
    // The fields are then read from this copy, but the pointers in it still lead to the variable's
    // own texts, which need read_text in turn.
    if (copy_readable(address, out, sizeof *out)) return true;
    report("%s: the %d bytes of the variable at %p cannot be read", name, (int)sizeof *out,
           address);
    return false;
}

// The fields that a variable holding text must show, and that registration set.
static void check_fields(const struct con_var* variable, const void* address,
                         const struct expected_variable* want, const char* text, int int_value,
                         float float_value) {
    const char* name = want->name;
    // The flags must be equal, so an additional flag is reported as well as a missing one.
    if (variable->base.flags != FCVAR_PLUGIN)
        report("%s: flags (offset 20) are 0x%X; expected 0x%X", name, variable->base.flags,
               FCVAR_PLUGIN);
    // Compared with the original address, since variable points to the caller's local copy.
    if ((const void*)variable->parent != address)
        report("%s: parent (offset 24) is %p; expected the variable itself %p", name,
               (void*)variable->parent, address);
    check_text(name, "the default (offset 28)", variable->default_value, want->default_value);
    check_text(name, "the value text (offset 32)", variable->string, text);
    // A larger allocation is accepted: the text "10" needs 3 bytes with its terminator, and a size
    // of 8 passes.
    if (variable->string_length < (int)strlen(text) + 1)
        report("%s: text size (offset 36) is %d; the text needs %d", name, variable->string_length,
               (int)strlen(text) + 1);
    if (variable->float_value != float_value)
        report("%s: float value (offset 40) is %g; expected %g", name,
               (double)variable->float_value, (double)float_value);
    if (variable->int_value != int_value)
        report("%s: int value (offset 44) is %d; expected %d", name, variable->int_value,
               int_value);
    if (variable->has_min || variable->has_max)
        report("%s: limits set (offsets 48 / 56: %d / %d); expected none", name, variable->has_min,
               variable->has_max);
    if (variable->change_callback) report("%s: a change callback (offset 64) is set", name);
}

static const struct expected_variable* expected_by_name(const char* name) {
    for (int i = 0; i < EXPECTED_VARIABLES; ++i)
        if (strcmp(expected_variables[i].name, name) == 0) return &expected_variables[i];
    return NULL;
}

// Checks one variable as it arrives.
static void check_registration(struct con_command_base* address, int index) {
    // Newest first: the last constructed comes first.
    const struct expected_variable* want = &expected_variables[EXPECTED_VARIABLES - 1 - index];
    char label[96];
    snprintf(label, sizeof label, "registration %d (%s)", index + 1, want->name);
    struct con_var variable;
    if (!read_variable(address, label, &variable)) return;
    check_text(label, "name (offset 12)", variable.base.name, want->name);
    check_text(label, "help (offset 16)", variable.base.help, want->help);
    // On arrival the link and the mark must still be clear; variables_check_registered later
    // requires the mark to be set.
    if (variable.base.next) report("%s: next (offset 4) was not cleared", label);
    if (variable.base.registered) report("%s: already marked registered (offset 8)", label);
    // The expected numbers come from the default text: "0.5" gives the float 0.5 and the integer
    // 0, as the cast drops the fraction. Text that does not start with a number gives 0 for both.
    const float number = (float)strtod(want->default_value, NULL);
    check_fields(&variable, address, want, want->default_value, (int)number, number);

    // Name, help and flags are asked for again through the convar_ calls, so the answers of the
    // calls are checked as well as the stored fields.
    check_text(label, "GetName", convar_get_name(address), want->name);
    check_text(label, "GetHelpText", convar_get_help_text(address), want->help);
    if (convar_is_command(address)) report("%s: IsCommand is true for a variable", label);
    if (!convar_is_bit_set(address, FCVAR_PLUGIN))
        report("%s: IsBitSet(0x%X) is false", label, FCVAR_PLUGIN);
}

void variables_register(struct con_command_base* address) {
    // A layout mistake shows in every variable alike: in full for the first, counted after it.
    static bool shown_in_full;
    const int index = registered_count;
    if (index >= MAX_REGISTERED) return;
    // Stored before the test for extras, so a 43rd variable still counts in
    // variables_check_registered and can be found by name.
    registered[registered_count++] = address;
    // The expected entry is EXPECTED_VARIABLES - 1 - index: index 0 takes entry 41 and index 41
    // takes entry 0. Index 42 would give -1, so it must not get past this test.
    if (index >= EXPECTED_VARIABLES) {
        report("registration %d: more than the %d variables expected", index + 1,
               EXPECTED_VARIABLES);
        return;
    }
    const int before = report_count();
    // Quiet only once a variable with mismatches has been shown in full. It must be switched off
    // again before the summary line below, which has to appear.
    report_quiet(shown_in_full);
    check_registration(address, index);
    report_quiet(false);
    const int found = report_count() - before;
    if (found && shown_in_full)
        report("registration %d (%s): %d mismatch(es), not shown: see the first variable above",
               index + 1, expected_variables[EXPECTED_VARIABLES - 1 - index].name, found);
    // Stays set for the rest of the process; variables_forget does not reset it.
    if (found) shown_in_full = true;
}

int variables_check_registered(void) {
    if (registered_count != EXPECTED_VARIABLES)
        report("%d variables registered; expected %d", registered_count, EXPECTED_VARIABLES);
    // Bounded by both counts, so missing variables leave no unset entry to read and extra ones do
    // not push the expected index below 0.
    for (int i = 0; i < registered_count && i < EXPECTED_VARIABLES; ++i) {
        struct con_var variable;
        const char* name = expected_variables[EXPECTED_VARIABLES - 1 - i].name;
        if (!read_variable(registered[i], name, &variable)) continue;
        if (!variable.base.registered) report("%s: not marked registered (offset 8)", name);
        if (!convar_is_registered(registered[i])) report("%s: IsRegistered is false", name);
    }
    return registered_count;
}

struct con_var* variables_find(const char* name) {
    char text[128];
    for (int i = 0; i < registered_count; ++i) {
        struct con_var variable;
        // An entry whose memory or name cannot be read is passed over. The cast below holds
        // because base is the first member of con_var, so both have the same address.
        if (copy_readable(registered[i], &variable, sizeof variable) &&
            read_text(variable.base.name, text, sizeof text) && strcmp(text, name) == 0)
            return (struct con_var*)registered[i];
    }
    report("%s: no registered variable of that name", name);
    return NULL;
}

void variables_check_value(struct con_var* address, const char* name, const char* text,
                           int int_value, float float_value) {
    const struct expected_variable* want = expected_by_name(name);
    struct con_var variable;
    // A null address was already reported by variables_find; a name outside the expected table is
    // skipped without a report.
    if (!want || !address || !read_variable(address, name, &variable)) return;
    // want still supplies the default text, which must not change when a value is set.
    check_fields(&variable, address, want, text, int_value, float_value);
}

#define MAX_NOTICES 8

// What a notice told, and the variable's text (offset 32) when it was told.
static struct {
    const struct con_var* variable;
    // Both texts are copied while the notice is being given, so the check does not depend on the
    // old text's memory lasting.
    char old_value[256];
    char value[256];
    bool readable;
} notices[MAX_NOTICES];
static int notice_count;

void variables_note_change(struct con_var* address, const char* old_value) {
    if (notice_count < MAX_NOTICES) {
        struct con_var variable;
        notices[notice_count].variable = address;
        // Reading stops at the first failure, so value is filled only if the old text and the
        // variable could be read first.
        notices[notice_count].readable = read_text(old_value, notices[notice_count].old_value,
                                                   sizeof notices[notice_count].old_value) &&
                                         copy_readable(address, &variable, sizeof variable) &&
                                         read_text(variable.string, notices[notice_count].value,
                                                   sizeof notices[notice_count].value);
    }
    // Counts past the array too, so the check can tell the true number of notices.
    ++notice_count;
}

void variables_check_notice(const struct con_var* address, const char* name,
                            const char* old_value) {
    const int expected = address ? 1 : 0;
    char shown[600];
    // The variable is read again at check time to compare with the text kept in the notice. If a
    // change from "0" to "1" was told before the text was stored, the notice holds "0" while the
    // variable now holds "1", and that is reported.
    struct con_var variable;
    char text[256];
    // The tests run in order and the first that fails gives the only report. notices[0] is used
    // only after the count has proved to be 1; with a null address no test but the count applies.
    if (notice_count != expected)
        report("%s: the console was told of %d change(s); expected %d", name, notice_count,
               expected);
    else if (address && notices[0].variable != address)
        report("%s: the change told was of %p; expected the variable %p", name,
               (const void*)notices[0].variable, (const void*)address);
    else if (address && !notices[0].readable)
        report("%s: the old text or the variable's text cannot be read as a text", name);
    else if (address && strcmp(notices[0].old_value, old_value) != 0)
        report("%s: the old text told is \"%s\"; expected \"%s\"", name,
               escaped(notices[0].old_value, shown, sizeof shown), old_value);
    else if (address && (!copy_readable(address, &variable, sizeof variable) ||
                         !read_text(variable.string, text, sizeof text) ||
                         strcmp(text, notices[0].value) != 0))
        report("%s: told while its text (offset 32) was \"%s\", not the new one", name,
               escaped(notices[0].value, shown, sizeof shown));
    notice_count = 0;
}

// Setting the count to 0 is enough, as the loops stop there. It must happen before the library
// goes, since the stored addresses point into it, and it lets the next load start again at index
// 0.
void variables_forget(void) { registered_count = 0; }
