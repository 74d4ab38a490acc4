// Engine-built KeyValues records and symbol look-ups through KeyValuesSystem.
#include "keyvalues_records.h"

#include <stdlib.h>
#include <string.h>

#include "keyvalues_system.h"
#include "support_libraries.h"

// Calls through the system's table, with the system itself as first argument. Keys built here and
// keys looked up by others thus get their symbols from the same place.
int keyvalues_symbol(const char* name) {
    struct keyvalues_system* system = KeyValuesSystem();
    return ((kvs_symbol_for_string_fn)system->vtable[KVS_SLOT_GET_SYMBOL_FOR_STRING])(system, name);
}

// The reverse of keyvalues_symbol: from a symbol number back to its text.
const char* keyvalues_symbol_text(int symbol) {
    struct keyvalues_system* system = KeyValuesSystem();
    return ((kvs_string_for_symbol_fn)system->vtable[KVS_SLOT_GET_STRING_FOR_SYMBOL])(system,
                                                                                      symbol);
}

// A node as the engine's KeyValues code initialises one.
static struct key_values* new_node(const char* name) {
    // Zeroed memory matters: append_key stops at a null link, and event_record_free relies on
    // unused links and string_value being null.
    struct key_values* node = calloc(1, sizeof *node);
    if (!node) abort();
    node->key_symbol = keyvalues_symbol(name);
    node->data_type = KEYVALUES_TYPE_NONE;
    return node;
}

// Follows the address of each link rather than the nodes, so an empty record and a filled one need
// no separate cases. Keys keep the order in which they were added, and the record owns them from
// here on.
static void append_key(struct key_values* record, struct key_values* key) {
    struct key_values** end = &record->sub;
    while (*end) end = &(*end)->peer;
    *end = key;
    // A record with keys beneath it holds no value of its own.
    record->data_type = KEYVALUES_TYPE_NONE;
}

struct key_values* event_record_new(const char* name) {
    return new_node(name);
}

void event_record_add_int(struct key_values* record, const char* key, int value) {
    struct key_values* node = new_node(key);
    node->value.int_value = value;
    node->data_type = KEYVALUES_TYPE_INT;
    append_key(record, node);
}

void event_record_add_text(struct key_values* record, const char* key, const char* text) {
    struct key_values* node = new_node(key);
    const size_t length = strlen(text);
    // The node gets its own copy, terminator included, so the caller's text may go away;
    // event_record_free releases it.
    node->string_value = malloc(length + 1);
    if (!node->string_value) abort();
    memcpy(node->string_value, text, length + 1);
    node->data_type = KEYVALUES_TYPE_STRING;
    append_key(record, node);
}

// Frees the record, everything below it and all peers after it; null is fine. Recursion goes down
// through the keys, while the loop handles peers, so a long list of keys does not deepen the
// stack.
void event_record_free(struct key_values* record) {
    while (record) {
        // Read before the node is freed, since its peer link is gone afterwards.
        struct key_values* next = record->peer;
        event_record_free(record->sub);
        free(record->string_value);
        free(record);
        record = next;
    }
}

// Saves the record and its direct keys, with their addresses. A record with three keys gives four
// entries: itself, then the keys in order. The step from the record goes to sub, so its own peers
// are left out. Copies are shallow: string_value is saved as a pointer, not as characters. At most
// EVENT_RECORD_MAX_NODES entries are kept.
void event_record_snapshot(struct key_values* record, struct event_snapshot* snapshot) {
    snapshot->count = 0;
    for (struct key_values* node = record; node && snapshot->count < EVENT_RECORD_MAX_NODES;
         node = node == record ? record->sub : node->peer) {
        snapshot->addresses[snapshot->count] = node;
        snapshot->nodes[snapshot->count] = *node;
        ++snapshot->count;
    }
}

// Writes back each node whose bytes differ from the saved copy and returns how many did; 0 means
// none changed. The nodes must still be allocated, so call it before event_record_free. Restoring
// the links also lets that function reach the original keys again.
int event_record_restore(const struct event_snapshot* snapshot) {
    int changed = 0;
    for (int i = 0; i < snapshot->count; ++i)
        if (memcmp(snapshot->addresses[i], &snapshot->nodes[i], sizeof snapshot->nodes[i]) != 0) {
            *snapshot->addresses[i] = snapshot->nodes[i];
            ++changed;
        }
    return changed;
}
