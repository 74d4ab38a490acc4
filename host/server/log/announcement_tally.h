// Counts the announcements of replayed commands for the evening's summary.
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "engine/sdk/convar.h"
#include "host/server/transcript/announcement_grouping.h"
#include "host/standin/happenings.h"

namespace standin {
class StandInEngine;
}

namespace host {

// Counts the announcements of replayed commands by the sound each plays (announcements told
// apart as the transcripts tell them): every kind that reached a client during one command
// counts once.
class AnnouncementTally {
public:
    // Reads which sound belongs to which announcement from the plug-in's variables now
    // registered with engine; their values are read as each sound arrives.
    explicit AnnouncementTally(const standin::StandInEngine& engine);

    void Saw(const standin::Happening& happening);
    void CommandFinished();
    const std::vector<std::pair<std::string, size_t>>& Counts() const { return m_Counts; }

private:
    struct Kind {
        const ConVar* sound;
        bool seen = false;
    };
    std::vector<Kind> m_Kinds;  // beside m_Counts; the last one holds any other sound
    std::vector<std::pair<std::string, size_t>> m_Counts;
    AnnouncementGrouping m_Grouping;
    size_t m_LastKind = 0;  // the kind of the open announcement's sound
};

}  // namespace host
