// Game-event dispatch: round start and the death branch.
#include "plugin/quellor_plugin.h"

void CQuellorPlugin::FireGameEvent(KeyValues* /*event*/) {}
