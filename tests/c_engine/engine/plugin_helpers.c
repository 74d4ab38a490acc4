// ISERVERPLUGINHELPERS001: CreateMessage (slot 0) shows its record to one client; ClientCommand
// and StartQueryCvarValue are stray.
#include "plugin_helpers.h"

#include "deliveries.h"
#include "engine_interfaces.h"
#include "hud_record.h"
#include "report.h"
#include "server_state.h"
#include "slot_names.h"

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
