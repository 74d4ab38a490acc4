// Game-event dispatch, and the round-start announcement.
#include <string>

#include "announcer/kills.h"
#include "announcer/player_table.h"
#include "engine/vstdlib/strtools.h"
#include "plugin/convars.h"
#include "plugin/quellor_plugin.h"
#include "util/ascii_case.h"
#include "util/counting.h"

namespace {

// Arms first blood, then (when switched on) the prepare sound and the numbered message.
void AnnounceRoundStart(CQuellorPlugin& plugin) {
    if (ql_firstblood.GetInt() != 0) i_FirstBlood = 1;
    // Returning here also skips the count at the end, so rounds started with ql_prepare at 0 do
    // not advance i_RoundNum; first blood has been dealt with by then.
    if (ql_prepare.GetInt() == 0) return;

    plugin.PlayOnAll(ql_prepare_sound.GetString());
    std::string message = ql_prepare_hudmsg.GetString();
    char round_number[128] = {};
    Q_snprintf(round_number, sizeof(round_number), "%d", i_RoundNum);
    plugin.ReplaceTerm(message, "$rn", round_number);
    plugin.HudMessage(message.c_str());
    // Counted after the text is built: with i_RoundNum at 1 the message says 1 and the next one 2.
    CountUp(i_RoundNum);
}

}  // namespace

void CQuellorPlugin::FireGameEvent(KeyValues* event) noexcept {
    if (!event) return;
    const char* name = event->GetName();
    if (!name) return;
    // Case is ignored, so an event named round_start matches this spelling too.
    if (SameIgnoringAsciiCase(name, "Round_Start")) AnnounceRoundStart(*this);
    if (SameIgnoringAsciiCase(name, "player_death")) AnnounceDeath(*this, *event);
}
