// The plug-in library must come back to the addresses where it first stood. libFuzzer notes
// where a library's coverage counters lie when it first sees it load, and reads and clears
// them there after every input: a library that came back elsewhere would have its coverage
// lost and other memory cleared in its place. The fuzz build links the plug-in at a fixed
// address, which the loader takes whenever it is free (fuzz/CMakeLists.txt).
#pragma once

namespace fuzz {

// Fails unless the loaded plug-in, of which inside is an address, stands where it first
// stood in this process.
void CheckLibraryPlace(const void* inside);

}  // namespace fuzz
