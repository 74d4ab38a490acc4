// A header as a room of host/server/ must not write it: a test hands it to the build's check
// of the rooms' includes as if it stood in transcript/, which the console stands on.
#pragma once

#include "host/server/console/console.h"
#include "host/server/transcript/transcript.h"
