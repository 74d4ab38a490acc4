// Reading a HUD message record as the engine does: by offsets and symbols.
#pragma once

#include <stdbool.h>
#include <stddef.h>

#include "deliveries.h"

// Reads the record at address into title (title_size bytes) and look, reporting every way it
// differs from a record named "menu" with the keys title (text), msg (empty text), color,
// level and time (integers), in this order, each a node allocated through KeyValuesSystem.
// False when the record could not be read far enough to show anything.
bool hud_record_read(const void* address, char* title, size_t title_size, struct hud_look* look);
