// Keeps the plug-in library coming back to the addresses where it first stood. libFuzzer
// notes where a library's coverage counters lie when it first sees it load, and reads them
// there after every input: a library that came back elsewhere would have its coverage lost
// and other memory read and cleared in its place.
#pragma once

namespace fuzz {

// Opens and closes the plug-in once with an engine of its own, so that what the sanitizer
// runtime sets up at the first unload of a library is in place before the plug-in's
// addresses are taken; then notes them. Call before the first input loads the plug-in.
void SettleLibraryPlace();
// While the plug-in is closed, nothing else may take its addresses.
void HoldLibraryPlace();
// Frees them again for the next open.
void ReleaseLibraryPlace();
// Fails unless the loaded plug-in, of which inside is an address, stands where it stood.
void CheckLibraryPlace(const void* inside);

}  // namespace fuzz
