// A game's events file, as a plug-in hands it to the event manager: KeyValues text whose
// root block holds one block for each event.
#pragma once

namespace standin {

// The number of events the file at path describes; 0 for a file that cannot be read.
int CountEventsInFile(const char* path);

}  // namespace standin
