// A library whose C++ runtime is not its own: linked as most libraries are, with libstdc++
// shared and the support libraries named before it. Opened as a server opens a plug-in, its
// runtime binds to the stand-ins, whose copy reports the first call as an engine fault;
// tests/package/check_bindings.cmake must say both.
#include <memory>
#include <string>

#include "engine/tier0/dbg.h"

extern "C" __attribute__((visibility("default"))) void Probe() {
    auto text = std::make_unique<std::string>(40, 'x');
    Msg("%s\n", text->c_str());
}
