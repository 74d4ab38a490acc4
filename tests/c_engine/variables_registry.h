// The console's list of registered variables (fed by VEngineCvar002).
#pragma once

#include "records.h"

// Takes the variable into the console's list, checking it as it arrives.
void variables_register(struct con_command_base* variable);

// Keeps a change notice (ICvar CallGlobalChangeCallback) for variables_check_notice.
void variables_note_change(struct con_var* variable, const char* old_value);
