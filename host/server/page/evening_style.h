// The look of the evening's page: its style sheet, its one script, and the style of each HUD
// colour (a line drawn in it at its alpha over the backdrop, flagged when that is hard to
// read). The style draws each announcement from its element's own attributes.
#pragma once

#include <string>

#include "host/server/page/evening.h"

namespace host {

// The page's script: names of the recipients on hover (after the whole title), the sound on
// a click of its button.
// The page allows it alone, by its digest.
extern const char kPageScript[];

// The style sheet, HUD lines drawn over kHudBackdrop.
std::string PageStyleSheet();

// The ratio of a HUD line's colour at its alpha, as drawn over the backdrop, to the backdrop.
double HudLineContrast(const HudColour& colour);
bool HardToRead(const HudColour& colour);
// A contrast ratio as the page shows it: "2.18:1".
std::string RatioText(double ratio);
// "r,g,b,a", as data-color holds it.
std::string Channels(const HudColour& colour);

// Appends the rules of class c<index>, which draws a line (and a colour's sample) in colour.
void AppendColourClass(size_t index, const HudColour& colour, std::string& css);

}  // namespace host
