// KeyValues records as the engine handles them: names as symbols of the process-wide
// KeyValuesSystem, and the event records the engine builds and owns itself.
#pragma once

#include "records.h"

// The symbol of name, and the text of a symbol, through KeyValuesSystem's own slots.
int keyvalues_symbol(const char* name);
const char* keyvalues_symbol_text(int symbol);

// A new event record named name, with no keys. It is the engine's: allocated here, not through
// KeyValuesSystem, and released only by event_record_free.
struct key_values* event_record_new(const char* name);

// Appends a key with an integer or a text value, as a server types its event values.
void event_record_add_int(struct key_values* record, const char* key, int value);
void event_record_add_text(struct key_values* record, const char* key, const char* text);

// Releases the record with its keys and texts.
void event_record_free(struct key_values* record);

// The record's nodes as they were before the plug-in saw them (an event record has one level
// of keys), to show whether the plug-in wrote into the engine's memory.
#define EVENT_RECORD_MAX_NODES 16
struct event_snapshot {
    int count;
    struct key_values* addresses[EVENT_RECORD_MAX_NODES];
    struct key_values nodes[EVENT_RECORD_MAX_NODES];
};

void event_record_snapshot(struct key_values* record, struct event_snapshot* snapshot);

// Puts back every node that differs from the snapshot, so that the engine frees only memory
// of its own. Returns how many nodes differed.
int event_record_restore(const struct event_snapshot* snapshot);
