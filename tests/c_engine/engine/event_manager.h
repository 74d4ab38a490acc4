// GAMEEVENTSMANAGER001 as the engine's side of the subscription.
#pragma once

#include <stdbool.h>

// The listener the plug-in subscribed (as it passed it to AddListener), or null.
void* event_manager_listener(void);

// Since the last check the plug-in must have called AddListener adds times and RemoveListener
// removes times, and be subscribed (or not) now. Reports every difference, then counts afresh.
void event_manager_check(int adds, int removes, bool subscribed);
