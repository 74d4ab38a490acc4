// vstdlib: the console's current interface, which every module's variable code tells of each
// change of a variable's text.
#pragma once

#include "engine/icvar.h"
#include "engine/platform.h"

extern "C" QL_VSTDLIB_API ICvar* GetCVarIF();
