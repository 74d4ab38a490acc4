// The death branch of the game-event dispatch: kill-streak counters and the first-blood,
// headshot and kill-streak announcements.
#pragma once

#include "engine/sdk/KeyValues.h"
#include "plugin/quellor_plugin.h"

// Counts the death that event reports (values by position: 1 victim, 2 killer, 4 headshot
// flag) and makes its announcements through plugin's own operations. event belongs to the
// engine and is only read.
void AnnounceDeath(CQuellorPlugin& plugin, const KeyValues& event);
