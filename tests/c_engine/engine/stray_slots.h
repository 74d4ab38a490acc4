// Slots the plug-in has no business calling: each engine table is filled with stubs that
// report the interface, the slot number and the method the engine has there.
#pragma once

#include "platform_abi.h"

// An engine table as the facts name its slots.
struct interface_desc {
    const char* name;
    int slot_count;
    const char* const* slot_names;  // slot_count entries
};

// The largest table the engine hands out.
#define STRAY_SLOTS_MAX 100

// Fills table[0 .. count) with stubs; count is at most STRAY_SLOTS_MAX.
void stray_fill_table(slot_fn* table, int count);

// Makes the object at self (its table pointer) known as desc, so that a stray call on it can
// be named; a later registration of the same address replaces the earlier one.
void stray_register_object(const void* self, const struct interface_desc* desc);
