// ISERVERPLUGINHELPERS001: CreateMessage (slot 0) shows its record to one client; ClientCommand
// and StartQueryCvarValue are stray. The record is read as the engine reads it, node by node by
// offsets and symbols, and only nodes that are live allocations of KeyValuesSystem are read (as
// every KeyValues node must be), so a record of another layout is reported instead of followed.
#include <stdio.h>
#include <string.h>

#include "deliveries.h"
#include "engine_interfaces.h"
#include "keyvalues_records.h"
#include "memory_probe.h"
#include "records.h"
#include "report.h"
#include "server_state.h"
#include "slot_names.h"
#include "support_control.h"

// The keys of a HUD message record, in order, with their value types.
struct expected_key {
    const char* name;
    int type;
};

static const struct expected_key expected_keys[] = {
    {"title", KEYVALUES_TYPE_STRING}, {"msg", KEYVALUES_TYPE_STRING},
    {"color", KEYVALUES_TYPE_COLOR},  {"level", KEYVALUES_TYPE_INT},
    {"time", KEYVALUES_TYPE_INT},
};
#define EXPECTED_KEYS (int)(sizeof expected_keys / sizeof expected_keys[0])

static const char* symbol_name(int symbol) {
    const char* name = support_control()->keyvalues_symbol_name(symbol);
    return name ? name : "(no such symbol)";
}

// Copies the node at address, which must be a live KeyValuesSystem allocation of a whole node.
static bool read_node(const void* address, const char* what, struct key_values* node) {
    const int size = support_control()->keyvalues_live_size(address);
    if (size < (int)sizeof *node) {
        report("CreateMessage: %s %p is no KeyValues node allocated through KeyValuesSystem", what,
               address);
        return false;
    }
    memcpy(node, address, sizeof *node);
    return true;
}

// What the engine's KeyValues code leaves in every node it initialises.
static void check_initialised(const struct key_values* node, const char* what) {
    static const char zeros[sizeof node->reserved];
    if (memcmp(node->reserved, zeros, sizeof zeros) != 0)
        report("CreateMessage: %s: reserved bytes (offset 17) not zeroed", what);
    if (node->chain) report("CreateMessage: %s: chain (offset 32) is not null", what);
    if (node->wide_value) report("CreateMessage: %s: wide string (offset 8) is not null", what);
}

static void read_value(const struct key_values* node, const char* key, char* title,
                       size_t title_size, struct hud_look* look) {
    char text[256], shown[300];
    if (strcmp(key, "title") == 0) {
        if (!read_text(node->string_value, title, title_size))
            report("CreateMessage: key \"title\": its text (offset 4) cannot be read");
    } else if (strcmp(key, "msg") == 0) {
        if (!read_text(node->string_value, text, sizeof text))
            report("CreateMessage: key \"msg\": its text (offset 4) cannot be read");
        else if (text[0])
            report("CreateMessage: key \"msg\" holds \"%s\"; expected the empty text",
                   escaped(text, shown, sizeof shown));
    } else if (strcmp(key, "color") == 0) {
        memcpy(look->color, node->value.color, sizeof look->color);
    } else if (strcmp(key, "level") == 0) {
        look->level = node->value.int_value;
    } else {
        look->time = node->value.int_value;
    }
}

// Reads the record at address into title (title_size bytes) and look, reporting every way it
// differs from a record named "menu" with the keys title (text), msg (empty text), color,
// level and time (integers), in this order, each a node allocated through KeyValuesSystem.
// False when the record could not be read far enough to show anything.
static bool hud_record_read(const void* address, char* title, size_t title_size,
                            struct hud_look* look) {
    title[0] = '\0';
    memset(look, 0, sizeof *look);
    struct key_values root;
    if (!read_node(address, "record", &root)) return false;
    if (root.key_symbol != keyvalues_symbol("menu"))
        report("CreateMessage: the record is named \"%s\" (symbol %d); expected \"menu\"",
               symbol_name(root.key_symbol), root.key_symbol);
    if (root.data_type != KEYVALUES_TYPE_NONE)
        report("CreateMessage: the record has type %d; expected %d (a record with keys)",
               root.data_type, KEYVALUES_TYPE_NONE);
    check_initialised(&root, "record");
    if (root.peer) report("CreateMessage: the record has a sibling (offset 24)");

    const void* at = root.sub;
    for (int i = 0; i < EXPECTED_KEYS; ++i) {
        const struct expected_key* want = &expected_keys[i];
        char what[64];
        snprintf(what, sizeof what, "key %d (\"%s\")", i + 1, want->name);
        if (!at) {
            report("CreateMessage: %s missing: the record has %d key(s)", what, i);
            return true;
        }
        struct key_values node;
        if (!read_node(at, what, &node)) return true;
        check_initialised(&node, what);
        if (node.key_symbol != keyvalues_symbol(want->name))
            report("CreateMessage: %s is named \"%s\" (symbol %d)", what,
                   symbol_name(node.key_symbol), node.key_symbol);
        else if (node.data_type != want->type)
            report("CreateMessage: %s has type %d; expected %d", what, node.data_type, want->type);
        else
            read_value(&node, want->name, title, title_size, look);
        if (node.sub) report("CreateMessage: %s has keys of its own", what);
        at = node.peer;
    }
    if (at) report("CreateMessage: the record has more than %d keys", EXPECTED_KEYS);
    return true;
}

#define SLOT_CREATE_MESSAGE 0
#define DIALOG_MSG 0

static struct { const slot_fn* vtable; } helpers;
static slot_fn table[PLUGIN_HELPERS_SLOTS];
static const void* expected_sender;

// The engine takes what it shows from the record during the call.
static void MEMBER create_message(void* self, const void* edict, int kind, const void* record,
                                  const void* sender) {
    (void)self;
    const int slot = server_client_slot(edict);
    if (!slot) {
        report(
            "ISERVERPLUGINHELPERS001 CreateMessage: edict %p is no client slot 1..%d of the "
            "current edict list",
            edict, server_max_clients());
        return;
    }
    if (kind != DIALOG_MSG)
        report("CreateMessage for slot %d: kind %d; expected %d", slot, kind, DIALOG_MSG);
    if (sender != expected_sender)
        report("CreateMessage for slot %d: sender %p; expected the plug-in's callbacks %p", slot,
               sender, expected_sender);
    struct delivery delivery = {.kind = DELIVERY_HUD, .slot = slot};
    if (hud_record_read(record, delivery.text, sizeof delivery.text, &delivery.look))
        deliveries_record(&delivery);
}

void* plugin_helpers_object(void) {
    if (!helpers.vtable) {
        stray_fill_table(table, PLUGIN_HELPERS_SLOTS);
        table[SLOT_CREATE_MESSAGE] = (slot_fn)create_message;
        helpers.vtable = table;
        stray_register_object(&helpers, &plugin_helpers_desc);
    }
    return &helpers;
}

void plugin_helpers_expect_sender(const void* sender) { expected_sender = sender; }
