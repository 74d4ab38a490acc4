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
    const auto* command = std::get_if<standin::ClientCommandReceived>(&happening);
    if (!command) return;
    // Every client of one announcement receives the same text: it is looked up once.
    if (command->text != m_LastText) {
        m_LastText = command->text;
        m_LastKind = m_Kinds.size() - 1;
        for (size_t i = 0; i + 1 < m_Kinds.size(); ++i) {
            const ConVar* sound = m_Kinds[i].sound;
            if (sound && m_LastText == "play \"" + std::string(sound->GetString()) + "\"") {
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
    m_LastText.clear();
}

}  // namespace host
