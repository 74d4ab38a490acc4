// The evening page's style sheet and script, and the rules of each HUD colour.
#include "host/server/page/evening_style.h"

#include <algorithm>
#include <cstdio>

#include "host/server/page/hud_contrast.h"

namespace host {

namespace {

// The page's look is fixed text plus generated rules: one constant style sheet with the backdrop
// colour written in, and a class .cN for each HUD colour. Titles, sounds and recipient counts
// stand in data- attributes, which the CSS draws through attr() and the script reads on hover and
// click, so renaming an attribute means changing both. The ratio in the flag and the test for it
// both come from HudLineContrast, so they rest on the same blend over the same backdrop.
constexpr char kStyle[] = R"css(
:root { color-scheme: dark; }
body { margin: 0; padding: 1em 2em; background: #141414; color: #ddd;
  font: 14px/1.45 system-ui, sans-serif; }
h1 { font-size: 1.4em; margin: .3em 0; }
h2 { font-size: 1.15em; border-bottom: 1px solid #444; margin: 1.2em 0 .4em; }
h3 { font-size: 1em; color: #bbb; margin: .9em 0 .2em; }
a { color: #8cb4ff; }
table { border-collapse: collapse; }
th, td { padding: 2px 10px 2px 0; border-bottom: 1px solid #2c2c2c; text-align: left;
  vertical-align: top; }
td.n { text-align: right; }
.players td:first-child { white-space: nowrap; }
pre { margin: 0; font-size: 13px; }
.flag { color: #ffb347; }
.round { content-visibility: auto; contain-intrinsic-size: auto 600px; }
.from { margin: .5em 0 1px; color: #999; font-size: 12px; }
.from b { color: #ccc; font-weight: normal; }
.from code { color: #eee; }
.from i { color: #ccc; font-style: normal; }
.from i::before { content: "set off by "; color: #999; }
.announcement, .sample { display: flex; align-items: center; gap: .6em; margin: 1px 0 1px 1em; }
.announcement::before, .sample::before { content: attr(data-title); box-sizing: border-box;
  flex: none; width: 38em; padding: 2px 8px 2px 26px; background: BACKDROP;
  font: bold 14px/20px Verdana, Tahoma, sans-serif; white-space: pre; overflow: hidden;
  text-overflow: ellipsis; }
.announcement:not([data-title])::before { content: "(sound only)"; color: #77736b;
  font-weight: normal; }
.announcement::after { content: attr(data-sound) " \2192  " attr(data-recipients); color: #999; }
.sample { margin: 0; }
button.play { border: 1px solid #555; border-radius: 3px; background: #2a2a2a; color: #ddd;
  padding: 0 .5em; cursor: pointer; }
)css";

// snprintf cuts a result at 31 characters, ample for an alpha fraction (0 to 1) or a contrast
// ratio (at most 21).
std::string Number(double value, int places) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.*f", places, value);
    return text;
}

std::string RgbText(const Rgb& colour) {
    return "rgb(" + std::to_string(colour.red) + " " + std::to_string(colour.green) + " " +
           std::to_string(colour.blue) + ")";
}

}  // namespace

// Hovering extends a line's title once, as data-named marks it done; the names come from the list
// whose id is "r" plus data-to. They pass from textContent to title, so they are never parsed as
// markup. A click finds its audio element by comparing data-path, not by building a selector, so a
// path needs no escaping, and currentTime = 0 starts a sound again that is still playing.
const char kPageScript[] = R"js(
const page = document.documentElement;
page.classList.add("js");
document.addEventListener("mouseover", (event) => {
  const line = event.target.closest && event.target.closest(".announcement");
  if (!line || "named" in line.dataset) return;
  line.dataset.named = "";
  const list = document.getElementById("r" + line.dataset.to);
  const names = list ? Array.from(list.children, (item) => item.textContent) : [];
  line.title = (line.title ? line.title + "\n" : "") + line.dataset.recipients + " received: " +
    names.join(", ");
});
document.addEventListener("click", (event) => {
  const button = event.target.closest && event.target.closest("button.play");
  if (!button) return;
  const path = button.parentNode.dataset.sound;
  for (const sound of document.querySelectorAll("audio")) {
    if (sound.dataset.path === path) { sound.currentTime = 0; sound.play(); }
  }
});
)js";

std::string PageStyleSheet() {
    std::string style = kStyle;
    // The 8 is the length of BACKDROP, and only its first occurrence is replaced. Without the word
    // in kStyle, find gives npos and replace throws.
    style.replace(style.find("BACKDROP"), 8, RgbText(kHudBackdrop));
    return style;
}

// Alpha is written as held, not clamped: 300 reads as 300 here, though it is drawn as 255.
std::string Channels(const HudColour& colour) {
    return std::to_string(colour.red) + "," + std::to_string(colour.green) + "," +
           std::to_string(colour.blue) + "," + std::to_string(colour.alpha);
}

// Blended first, since the bare colour would hide the effect of alpha: at alpha 0 the blend is the
// backdrop itself and the ratio is 1.
double HudLineContrast(const HudColour& colour) {
    return ContrastRatio(
        BlendOver({colour.red, colour.green, colour.blue}, colour.alpha, kHudBackdrop),
        kHudBackdrop);
}

bool HardToRead(const HudColour& colour) {
    // Compares the unrounded ratio, so 2.996 counts as hard to read though RatioText shows it as
    // 3.00:1; exactly 3 does not.
    return HudLineContrast(colour) < kLeastReadableContrast;
}

std::string RatioText(double ratio) { return Number(ratio, 2) + ":1"; }

// What a colour class draws: the title in the colour at its alpha, a swatch of it at the
// left of the line (a solid band, blended over the backdrop as the text is), and on the
// announcement's line the flag when it is hard to read.
void AppendColourClass(size_t index, const HudColour& colour, std::string& css) {
    const std::string name = ".c" + std::to_string(index);
    // CSS takes alpha as a fraction: 180 becomes 180 / 255, written 0.7059.
    const std::string rgba = "rgb(" + std::to_string(colour.red) + " " +
                             std::to_string(colour.green) + " " + std::to_string(colour.blue) +
                             " / " + Number(std::clamp(colour.alpha, 0, 255) / 255.0, 4) + ")";
    // The inset shadow, moved 18px right, paints the swatch inside the 26px left padding, clear of
    // the title. The "(sound only)" rule is more specific than this one, so its grey text wins
    // over the class's colour.
    css += name + "::before { color: " + rgba + "; box-shadow: inset 18px 0 " + rgba + "; }\n";
    if (HardToRead(colour)) {
        // Replaces the whole content of the plain .announcement::after, being more specific, so it
        // must repeat the sound and the recipients. The first space after each hex escape only
        // ends the escape; the second is drawn.
        css += ".announcement" + name +
               "::after { content: \"\\26A0  hard to read: " + RatioText(HudLineContrast(colour)) +
               "  \" attr(data-sound) \" \\2192  \" attr(data-recipients); color: #ffb347; }\n";
    }
}

}  // namespace host
