// HUD messages: one record per call, shown to every connected client.
#include "announcer/client_walk.h"
#include "engine/vstdlib/strtools.h"
#include "plugin/convars.h"
#include "plugin/engine_interfaces.h"
#include "plugin/quellor_plugin.h"
#include "util/numbers.h"
#include "util/utf8.h"

namespace {

const size_t kTitleSize = 128;
// What the title buffer holds of the text beside "[QL] " and the terminating zero.
const size_t kTextRoom = kTitleSize - 5 - 1;

int ChannelOf(const ConVar& setting) { return ColourChannel(setting.GetString()); }

// "[QL] " and the text into title. A text too long for the buffer is cut between two
// characters, so a name in UTF-8 never ends in half a character.
void FormatTitle(char (&title)[kTitleSize], const char* text) {
    const int length = static_cast<int>(Utf8PrefixLength(text, kTextRoom));
    Q_snprintf(title, sizeof(title), "[QL] %.*s", length, text);
}

}  // namespace

void CQuellorPlugin::HudMessage(const char* text) {
    if (!text || !helpers) return;

    // Nodes come from the engine's allocator; without memory there is no message.
    KeyValues* record = new KeyValues("menu");
    if (!record) return;
    char title[kTitleSize];
    FormatTitle(title, text);
    const int red = ChannelOf(ql_hudmsg_red);
    const int green = ChannelOf(ql_hudmsg_green);
    const int blue = ChannelOf(ql_hudmsg_blue);
    const int alpha = ChannelOf(ql_hudmsg_alpha);

    record->SetString("title", title);
    record->SetString("msg", "");
    record->SetColor("color", Color(red, green, blue, alpha));
    record->SetInt("level", 2);
    record->SetInt("time", ql_hudmsg_time.GetInt());

    // The engine takes what it needs during each call, so one record serves every client.
    ForEachConnectedClient([this, record](edict_t* client) {
        helpers->CreateMessage(client, DIALOG_MSG, record, this);
    });
    record->deleteThis();
}
