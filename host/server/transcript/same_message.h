// Telling when two clients received the same thing: the transcripts show, or write, what one
// announcement looks like once for all the clients it went to.
#pragma once

#include "host/standin/happenings.h"

namespace host {

// Whether a and b are the same create-message apart from who received it (slot, user id).
bool SameMessage(const standin::HudReceived& a, const standin::HudReceived& b);

}  // namespace host
