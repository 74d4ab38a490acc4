// Where one announcement ends and the next begins in what the clients receive: the transcript
// for people, the evening's page and the log's tally all see announcements by this one rule.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/standin/happenings.h"

namespace host {

// An announcement is a sound sent to client after client (one client command, the same text
// to each), then the HUD message that follows it to the same clients, if any; a HUD message
// without a sound before it is one of its own. A client that receives the sound or the
// message a second time, another command, or another message starts the next announcement,
// as does anything else between them (End).
class AnnouncementGrouping {
public:
    enum class Part { kNone, kSound, kHud };

    // Takes a command or a HUD message sent to a client; true when it starts a new
    // announcement, false when it joins the open one.
    bool Sound(const standin::ClientCommandReceived& command);
    bool Hud(const standin::HudReceived& hud);
    // The open announcement, if any, is over.
    void End();

    // The part the last one taken belongs to; kNone after End.
    Part part() const { return m_Part; }
    // The open announcement's sound command, "" when it has none; its first HUD message.
    const std::string& sound() const { return m_Sound; }
    const std::optional<standin::HudReceived>& hud() const { return m_Hud; }

private:
    void Start(Part part);

    Part m_Part = Part::kNone;
    std::string m_Sound;
    std::optional<standin::HudReceived> m_Hud;
    // The clients that received each part, by slot + 1 (slots -1 to 255).
    std::vector<bool> m_SoundSlots;
    std::vector<bool> m_HudSlots;
};

}  // namespace host
