// A call past the last slot of an engine interface's table. The compiler's table of a
// stand-in object ends where the interface does, and what follows it in memory is anybody's
// code; a plug-in whose idea of the interface is longer would run it. Each object the engine
// hands out is given a copy of its table that goes on with entries that end the run, saying
// which interface, which slot and where (see SetRunEnder).
#pragma once

#include <functional>
#include <string>

namespace standin {

// object's table has slots entries (on Linux, the destructor's two count).
void GuardTableEnd(void* object, int slots, const char* interface_name);
// Puts back the compiler's table of an object about to go, and forgets the copy.
void ReleaseTableEnd(void* object);

// Who ends the run when a plug-in cannot go on (null: the message on stderr, then exit 3).
// It must not return.
void SetRunEnder(std::function<void(const std::string& message)> ender);
[[noreturn]] void EndRun(const std::string& message);

}  // namespace standin
