// Firing events, expected deliveries and the end-of-step checks.
#include <stdio.h>

#include "event_manager.h"
#include "keyvalues_records.h"
#include "match.h"
#include "plugin_callbacks.h"
#include "report.h"
#include "support_hooks.h"

// Makes one expected delivery per slot until the closing 0, so a list of just 0 expects nothing.
// The path is quoted in the command: misc/go.wav becomes play "misc/go.wav".
void expect_sound(client_slots slots, const char* path) {
    for (; *slots; ++slots) {
        struct delivery delivery = {.kind = DELIVERY_COMMAND, .slot = *slots};
        snprintf(delivery.text, sizeof delivery.text, "play \"%s\"", path);
        deliveries_expect(&delivery);
    }
}

// Each slot gets its own delivery with the same title and look.
void expect_hud(client_slots slots, const char* title, struct hud_look look) {
    for (; *slots; ++slots) {
        struct delivery delivery = {.kind = DELIVERY_HUD, .slot = *slots, .look = look};
        snprintf(delivery.text, sizeof delivery.text, "%s", title);
        deliveries_expect(&delivery);
    }
}

void fire_event(struct match_tally* tally, struct key_values* event) {
    struct support_control* control = support_control();
    // A baseline, so that nodes already outstanding before the event are not blamed on it.
    const int before = control->keyvalues_outstanding();
    void* listener = event_manager_listener();
    struct event_snapshot snapshot;
    event_record_snapshot(event, &snapshot);
    if (listener)
        listener_fire_game_event(listener, event);
    else
        report("no listener is subscribed to receive the event");
    // Must run before event_record_free, which would otherwise follow whatever pointers the
    // plug-in left in the nodes.
    const int changed = event_record_restore(&snapshot);
    if (changed) report("the plug-in wrote into %d node(s) of the engine's event record", changed);
    event_record_free(event);
    const int left = control->keyvalues_outstanding() - before;
    if (left) report("%d KeyValues node(s) allocated during the event are not freed again", left);
    ++tally->events;
}

// Every step needs this call before the next one begins, or its deliveries would be counted
// against the later step.
void finish_step(struct match_tally* tally, bool random_asked, int low, int high) {
    tally->deliveries += deliveries_check();
    console_check(0, NULL, NULL);
    random_check(random_asked, low, high);
    ++tally->steps;
}
