// How readable a HUD line is: its colour drawn at its alpha over the game's backdrop, and
// the contrast of the result with the backdrop by WCAG's formula.
#pragma once

namespace host {

struct Rgb {
    int red;
    int green;
    int blue;
};

// The backdrop the page draws HUD lines on: a dark scene of the game's kind.
constexpr Rgb kHudBackdrop{38, 36, 32};
// Below this a line is flagged as hard to read: WCAG's least contrast, which it allows only
// for large text.
constexpr double kLeastReadableContrast = 3.0;

// colour at alpha (0 transparent, 255 opaque) drawn over backdrop, each channel blended
// and rounded as a client draws it; alpha outside 0..255 counts as the nearer end.
Rgb BlendOver(Rgb colour, int alpha, Rgb backdrop);
// WCAG's relative luminance of an sRGB colour, 0 (black) to 1 (white).
double RelativeLuminance(Rgb colour);
// WCAG's contrast ratio of two colours, 1 (none) to 21 (black on white).
double ContrastRatio(Rgb a, Rgb b);

}  // namespace host
