// The virtual members of the plug-in's console variables that the engine's console calls, at
// the engine's slot numbers.
#pragma once

#include <stdbool.h>

#include "records.h"

// Each returns null / false when the slot cannot be reached (reported).
const char* convar_get_name(const struct con_command_base* variable);
const char* convar_get_help_text(const struct con_command_base* variable);
bool convar_is_command(const struct con_command_base* variable);
bool convar_is_registered(const struct con_command_base* variable);
bool convar_is_bit_set(const struct con_command_base* variable, int bits);

// The three SetValue overloads, as the console sets a value.
void convar_set_text(struct con_var* variable, const char* value);
void convar_set_int(struct con_var* variable, int value);
void convar_set_float(struct con_var* variable, float value);
