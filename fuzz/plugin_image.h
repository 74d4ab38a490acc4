// The plug-in library as every input meets it: opened once for the whole process and never
// closed, its writable memory put back before each load to what it held when the library had
// just been opened. Each input thus starts from the plug-in's state at load, as after a fresh
// dlopen, while AddressSanitizer keeps its record of the plug-in's globals (it never lets go
// of the record of a library opened afresh, so opening one per input would need the checks
// of globals turned off).
//
// What putting memory back must take care of:
// - The sanitizer's shadow of the globals (their redzones) is separate memory that stays as
//   it was registered at the one load; the bytes are copied without the sanitizer's checks,
//   since the copy crosses the redzones between globals.
// - Heap blocks that the globals point to (the text buffer of each console variable): the
//   library's own destructors run first, as closing the library would run them, so that
//   whatever an input allocated is freed; then every block the globals held at load is made
//   anew from its saved bytes, since the old one may be freed by now.
// - libFuzzer's coverage counters, which lie among the plug-in's globals, are left alone.
#pragma once

#include <string>

namespace fuzz {

// Opens the plug-in built beside the program and saves its state; once, before the first
// input. Aborts when the library cannot be opened or laid out as expected.
void OpenPluginImage();

// The path the library was opened by, for the engine to open it by.
const std::string& PluginImagePath();

// Puts the plug-in back as it stood when opened. Only while no engine has it loaded.
void RestorePluginImage();

// Keeps an exit handler that the plug-in registers (a destructor of one of its globals) and
// says so; false for every other library's, which the caller passes on.
bool TakePluginExitHandler(void (*function)(void*), void* argument, void* library);

}  // namespace fuzz
