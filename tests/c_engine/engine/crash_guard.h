// A plug-in whose tables differ from the engine's can make the engine call the wrong method,
// and the process may fault. The guard turns that into one report line naming the step.
#pragma once

// Installs the guard (not under AddressSanitizer, whose own report says more).
void crash_guard_install(void);
