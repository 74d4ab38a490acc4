// One line per happening, so that what the stand-in engine saw and what the reference model
// predicts can be compared exactly and shown when they differ.
#pragma once

#include <string>

#include "host/standin/happenings.h"

namespace fuzz {

// A HUD message's title is kept apart, so that a prediction may leave it open.
struct Line {
    std::string text;
    bool hud = false;
    std::string title;
    // Predicted only: the reference could not work the title out within its budget, so only
    // its shape is checked.
    bool title_open = false;
};

// What the engine saw. An engine fault is no line: it fails the run at once.
Line LineOf(const standin::Happening& happening);

Line RequestLine(bool game_factory, const std::string& version, bool given);
Line RegisterLine(const std::string& name, int flags);
Line ListenerLine(bool subscribe);
Line ConsoleLine(bool warning, const std::string& text);
Line NoticeLine(const std::string& name, const std::string& old_value, const std::string& value);
Line LoadedLine(bool ok);
Line UnloadedLine();
Line CommandLine(int slot, int userid, const std::string& text);
// A "menu" record of kind 0 from the plug-in with the keys title, msg (empty), color, level
// (2) and time, in that order; a null title is left open.
Line HudLine(int slot, int userid, const std::string* title, const int (&rgba)[4], int time);

bool Matches(const Line& predicted, const Line& seen);
// The line for a message, bytes outside printable ASCII escaped.
std::string Shown(const Line& line);

}  // namespace fuzz
