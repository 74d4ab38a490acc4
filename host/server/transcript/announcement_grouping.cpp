// Telling announcements apart by who received what, in order.
#include "host/server/transcript/announcement_grouping.h"

#include <algorithm>

#include "host/server/transcript/same_message.h"

namespace host {

namespace {

// Decides, for each command or HUD message a client receives, whether it opens a new announcement
// or joins the open one. Sound and Hud compare it with the stored content and with the slots
// already served, and Start wipes both before a new one is recorded. End leaves the slot tables
// alone: m_Part is tested first, so they are not read until Start has sized them.
constexpr size_t kSlotPlaces = 257;  // slots -1 to 255

size_t SlotPlace(int slot) {
    // Slot -1 maps to place 0 and 255 to 256; a slot of 300 is clamped and shares place 256.
    return static_cast<size_t>(std::clamp(slot, -1, static_cast<int>(kSlotPlaces) - 2) + 1);
}

}  // namespace

bool AnnouncementGrouping::Sound(const standin::ClientCommandReceived& command) {
    const bool starts =
        m_Part != Part::kSound || m_Sound != command.text || m_SoundSlots[SlotPlace(command.slot)];
    if (starts) {
        Start(Part::kSound);
        m_Sound = command.text;
    }
    m_SoundSlots[SlotPlace(command.slot)] = true;
    return starts;
}

bool AnnouncementGrouping::Hud(const standin::HudReceived& hud) {
    const bool starts = m_Part == Part::kNone || m_HudSlots[SlotPlace(hud.slot)] ||
                        (m_Hud && !SameMessage(*m_Hud, hud));
    if (starts) Start(Part::kHud);
    // Keeps the first message, against which the later ones are compared.
    if (!m_Hud) m_Hud = hud;
    m_Part = Part::kHud;
    m_HudSlots[SlotPlace(hud.slot)] = true;
    return starts;
}

void AnnouncementGrouping::End() {
    m_Part = Part::kNone;
    m_Sound.clear();
    m_Hud.reset();
}

void AnnouncementGrouping::Start(Part part) {
    End();
    m_Part = part;
    m_SoundSlots.assign(kSlotPlaces, false);
    m_HudSlots.assign(kSlotPlaces, false);
}

}  // namespace host
