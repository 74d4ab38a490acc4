// Checks of HUD message templates: the terms their announcement fills, and how long the
// filled text can grow against the room a HUD title has.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "host/server/ground/variable_readings.h"

namespace host {

// The bytes of message text a HUD title holds beside "[QL] " and its terminating zero.
constexpr size_t kHudTextRoom = 122;
// The longest name a player can have, in bytes: the server keeps a name in 32 bytes with its
// terminating zero.
constexpr size_t kLongestPlayerName = 31;
// The most digits a round number is assumed to have: up to round 999999, years of rounds
// without a restart.
constexpr size_t kLongestRoundNumber = 6;

// The length in bytes of text filled as its announcement fills it, with every name (or the
// round number) value_length bytes long.
size_t FilledLength(MessageKind kind, const std::string& text, size_t value_length);

// The findings about the template text of the variable called name, a message of that kind:
// terms the announcement never fills and "$" words that are no term, in the order of the
// text, then a text that can outgrow the HUD title.
std::vector<std::string> MessageFindings(const std::string& name, MessageKind kind,
                                         const std::string& text);

}  // namespace host
