// Sound broadcast to every connected client.
#include "plugin/quellor_plugin.h"

void CQuellorPlugin::PlayOnAll(const char* /*path*/) {}
