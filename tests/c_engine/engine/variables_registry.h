// The console's list of registered variables (fed by VEngineCvar002).
#pragma once

#include "records.h"

// Takes the variable into the console's list, checking it as it arrives.
void variables_register(struct con_command_base* variable);
