// Tells announcements apart by the sound they play, as the plug-in's variables set it.
#include "host/server/log/announcement_tally.h"

#include "host/server/ground/variable_readings.h"
#include "host/standin/standin_engine.h"

namespace host {

AnnouncementTally::AnnouncementTally(const standin::StandInEngine& engine) {
    for (const AnnouncementSound& sound : AnnouncementSounds(engine)) {
        m_Kinds.push_back({engine.FindVar(sound.variable)});
        m_Counts.emplace_back(sound.announcement, 0);
    }
    m_Kinds.push_back({nullptr});
    m_Counts.emplace_back("other_sound", 0);
}

void AnnouncementTally::Saw(const standin::Happening& happening) {
    if (const auto* hud = std::get_if<standin::HudReceived>(&happening)) {
        m_Grouping.Hud(*hud);
        return;
    }
    const auto* command = std::get_if<standin::ClientCommandReceived>(&happening);
    if (!command) {
        m_Grouping.End();
        return;
    }
    // The sound of an announcement is looked up once, for all the clients it goes to.
    if (m_Grouping.Sound(*command)) {
        m_LastKind = m_Kinds.size() - 1;
        for (size_t i = 0; i + 1 < m_Kinds.size(); ++i) {
            const ConVar* sound = m_Kinds[i].sound;
            if (sound && command->text == "play \"" + std::string(sound->GetString()) + "\"") {
                m_LastKind = i;
                break;
            }
        }
    }
    m_Kinds[m_LastKind].seen = true;
}

void AnnouncementTally::CommandFinished() {
    for (size_t i = 0; i < m_Kinds.size(); ++i) {
        if (m_Kinds[i].seen) ++m_Counts[i].second;
        m_Kinds[i].seen = false;
    }
    m_Grouping.End();
}

}  // namespace host
