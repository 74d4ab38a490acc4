// ISERVERPLUGINHELPERS001 as the engine's side of HUD messages.
#pragma once

// Every CreateMessage must name sender (the plug-in's callbacks object) as its sender.
void plugin_helpers_expect_sender(const void* sender);
