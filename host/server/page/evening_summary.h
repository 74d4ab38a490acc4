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
// to read), the first kMostColoursShown of them; nothing without a HUD line.
constexpr size_t kMostColoursShown = 256;
void AppendColours(const Evening& evening, std::string& out);
// The sounds whose file gave no data: URI (sound_problems by text index, "" for none), the
// first hundred of them.
void AppendMissingSounds(const Evening& evening, const std::vector<std::string>& sound_problems,
                         std::string& out);
// The players, most kills first (in the order they appeared among equals).
std::vector<const Player*> RankedPlayers(const Evening& evening);
// A row for each of ranked[first] to ranked[end - 1]: kills, deaths, headshots, best streak,
// and the announcements the player's kills set off.
void AppendPlayers(const Evening& evening, const std::vector<const Player*>& ranked, size_t first,
                   size_t end, std::string& out);
// " (FIRST to LAST of TOTAL)" for entries first to end of a list split among pages; "" when
// they are the whole list.
std::string PartNote(size_t first, size_t end, size_t total);

}  // namespace host
