// Reaching a slot of an object the plug-in made.
#pragma once

#include "platform_abi.h"

// The entry in slot of the table that the object's first field points at. Null, reported
// with what (the interface and method), when the object, its table or the entry cannot be read.
slot_fn plugin_slot(const void* object, int slot, const char* what);
