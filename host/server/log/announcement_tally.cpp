// Tells announcements apart by the sound they play, as the plug-in's variables set it.
#include "host/server/log/announcement_tally.h"

#include "host/standin/standin_engine.h"

namespace host {

namespace {

// The variable of each announcement's sound and the kind it names, in the plug-in's order.
constexpr std::pair<const char*, const char*> kSounds[] = {
    {"ql_prepare_sound", "round_start"}, {"ql_firstblood_sound", "first_blood"},
    {"ql_headshot_sound", "headshot"},   {"ql_multikill_3", "multikill_3"},
    {"ql_multikill_5", "multikill_5"},   {"ql_multikill_6", "multikill_6"},
    {"ql_multikill_7", "multikill_7"},   {"ql_multikill_8", "multikill_8"},
    {"ql_multikill_9", "multikill_9"},   {"ql_multikill_10", "multikill_10"},
    {"ql_multikill_11", "multikill_11"}, {"ql_multikill_12", "multikill_12"},
    {"ql_multikill_13", "multikill_13"}, {"ql_multikill_14", "multikill_14"},
};

}  // namespace

AnnouncementTally::AnnouncementTally(const standin::StandInEngine& engine) {
    for (const auto& [variable, kind] : kSounds) {
        m_Kinds.push_back({engine.FindVar(variable)});
        m_Counts.emplace_back(kind, 0);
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
