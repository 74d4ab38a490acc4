// The server console's view of the plug-in's variables: what RegisterConCommandBase received,
// read by offsets, and values set through the variables' own SetValue slots; and what the
// console must receive (expected_variables.c).
#pragma once

#include <stdbool.h>

#include "records.h"

#define EXPECTED_VARIABLES 42

// One of the plug-in's console variables with its default and help text.
struct expected_variable {
    const char* name;
    const char* default_value;
    const char* help;
};

// In construction order: the first is registered last.
extern const struct expected_variable expected_variables[EXPECTED_VARIABLES];

// Takes the variable into the console's list, checking it as it arrives (VEngineCvar002's
// RegisterConCommandBase).
void variables_register(struct con_command_base* variable);

// Keeps a change notice (ICvar's CallGlobalChangeCallback) for variables_check_notice.
void variables_note_change(struct con_var* variable, const char* old_value);

// After Load: all expected variables were registered, newest first, and each is marked
// registered (offset 8 and IsRegistered). Returns how many were registered.
int variables_check_registered(void);

// The registered variable of that name, or null (reported).
struct con_var* variables_find(const char* name);

// Reads the variable (as variables_find gave it; null is skipped) by offsets, as the console
// does, and reports every field that does not hold text (its current value), its integer and
// float readings, or what registration left.
void variables_check_value(struct con_var* variable, const char* name, const char* text,
                           int int_value, float float_value);

// Since the last check the console was told of exactly one change, of variable (as
// variables_find gave it) with old_value as its text before, once the variable held its new
// text; with a null variable, of none. Reports every difference, then forgets the notices.
void variables_check_notice(const struct con_var* variable, const char* name,
                            const char* old_value);

// Forgets the registered variables (the library that owns them is about to go).
void variables_forget(void);
