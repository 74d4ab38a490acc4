// The system's reasons a library does not open, told as an operator can act on them.
#pragma once

#include <string>

namespace host {

// error, the reason the stand-in's library loader gave, with what it means where the bare
// text does not say: Windows' error numbers 126 and 193, and a library of the other word size.
std::string ExplainedLoadError(const std::string& error);

}  // namespace host
