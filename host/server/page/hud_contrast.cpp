// Blending and WCAG's contrast ratio.
#include "host/server/page/hud_contrast.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {

// Blending works on the channel values as stored, while luminance first makes them linear;
// ContrastRatio compares two luminances.
int BlendChannel(int colour, int alpha, int backdrop) {
    return static_cast<int>(std::lround((colour * alpha + backdrop * (255 - alpha)) / 255.0));
}

double LinearChannel(int channel) {
    const double value = std::clamp(channel, 0, 255) / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

}  // namespace

Rgb BlendOver(Rgb colour, int alpha, Rgb backdrop) {
    // Keeps both weights in BlendChannel from going negative. For example, 255 at alpha 128 over
    // 38 gives 37466 / 255, rounded to 147.
    alpha = std::clamp(alpha, 0, 255);
    return {BlendChannel(colour.red, alpha, backdrop.red),
            BlendChannel(colour.green, alpha, backdrop.green),
            BlendChannel(colour.blue, alpha, backdrop.blue)};
}

double RelativeLuminance(Rgb colour) {
    return 0.2126 * LinearChannel(colour.red) + 0.7152 * LinearChannel(colour.green) +
           0.0722 * LinearChannel(colour.blue);
}

double ContrastRatio(Rgb a, Rgb b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // Larger over smaller makes the order of the arguments irrelevant, and 0.05 keeps the divisor
    // above zero: white and black give 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace host
