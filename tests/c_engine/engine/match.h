// A short match played on the plug-in library, checked step by step (match.c), and the pieces
// every step is made of: firing an event at the plug-in, what each client should receive, and
// the checks that close a step (match_expect.c).
#pragma once

#include <stdbool.h>

#include "deliveries.h"
#include "records.h"

// How the match went, for the summary line.
struct match_tally {
    int steps;
    int events;
    int deliveries;
    int variables;
};

// The client slots that should receive something, ended by 0.
typedef const int* client_slots;

// Every client in slots should receive the command play "<path>".
void expect_sound(client_slots slots, const char* path);

// Every client in slots should receive a HUD message with this title and look.
void expect_hud(client_slots slots, const char* title, struct hud_look look);

// Hands the event to the listener the plug-in subscribed, then frees the record. The record is
// the engine's and must come back unchanged, and every KeyValues node the plug-in allocated
// through KeyValuesSystem meanwhile must be freed again.
void fire_event(struct match_tally* tally, struct key_values* event);

// Ends a step: the clients received exactly what was expected, nothing was printed on the
// console and RandomInt was asked as given (random_asked false: not at all).
void finish_step(struct match_tally* tally, bool random_asked, int low, int high);

// Loads the library at path and plays the match, reporting every mismatch or stray call, then
// unloads it. False when the library could not be loaded or gave no plug-in object.
bool match_play(const char* path, struct match_tally* tally);
