// Reading memory the plug-in points the engine at without trusting it: a plug-in whose layout
// differs from the engine's hands over fields that are no pointers, and the engine must report
// that rather than crash.
#pragma once

#include <stdbool.h>
#include <stddef.h>

// Copies size bytes from address to out; false when any of them is unreadable (out may then
// hold some of them).
bool copy_readable(const void* address, void* out, size_t size);

// Copies the terminated text at address into out (out_size bytes, terminator included); false
// when address is null or unreadable, or the text does not end within out_size - 1 bytes (out
// then holds the empty text).
bool read_text(const void* address, char* out, size_t out_size);
