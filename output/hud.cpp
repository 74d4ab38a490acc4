// HUD messages to every connected client.
#include "plugin/quellor_plugin.h"

void CQuellorPlugin::HudMessage(const char* /*text*/) {}
