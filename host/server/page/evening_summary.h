// The summary at the top of the evening's first page: the settings the operator changed, the
// HUD colours with their contrast, the sounds the page cannot play, and the players.
#pragma once

#include <string>
#include <vector>

#include "host/server/page/evening.h"

namespace host {

// The variables whose value differed from the default at any time, with where each was set.
void AppendSettings(const Evening& evening, std::string& out);
// Each HUD colour drawn as a sample, with its channels and contrast ratio (flagged when hard
// to read); nothing without a HUD line.
void AppendColours(const Evening& evening, std::string& out);
// The sounds whose file gave no data: URI (sound_problems by text index, "" for none).
void AppendMissingSounds(const Evening& evening, const std::vector<std::string>& sound_problems,
                         std::string& out);
// A row per player, most kills first: kills, deaths, headshots, best streak, and the
// announcements the player's kills set off.
void AppendPlayers(const Evening& evening, std::string& out);

}  // namespace host
