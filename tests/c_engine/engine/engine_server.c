// VEngineServer021: 92 slots, of which the plug-in calls ClientCommand (slot 38) alone.
#include <stdarg.h>
#include <stdbool.h>
#include <stdio.h>

#include "deliveries.h"
#include "engine_interfaces.h"
#include "report.h"
#include "server_state.h"
#include "slot_names.h"

#define SLOT_CLIENT_COMMAND 38

static struct { const slot_fn* vtable; } engine_server;
static slot_fn table[ENGINE_SERVER_SLOTS];

// Variadic, so cdecl with this first on every platform. Formats the command and has that one
// client run it.
static void client_command(void* self, const void* edict, const char* format, ...) {
    (void)self;
    const int slot = server_client_slot(edict);
    if (!slot) {
        report(
            "VEngineServer021 ClientCommand: edict %p is no client slot 1..%d of the current "
            "edict list",
            edict, server_max_clients());
        return;
    }
    struct delivery delivery = {.kind = DELIVERY_COMMAND, .slot = slot};
    if (!format) {
        report("VEngineServer021 ClientCommand for slot %d: null format", slot);
        return;
    }
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(delivery.text, sizeof delivery.text, format, arguments);
    va_end(arguments);
    deliveries_record(&delivery);
}

void* engine_server_object(void) {
    if (!engine_server.vtable) {
        stray_fill_table(table, ENGINE_SERVER_SLOTS);
        table[SLOT_CLIENT_COMMAND] = (slot_fn)client_command;
        engine_server.vtable = table;
        stray_register_object(&engine_server, &engine_server_desc);
    }
    return &engine_server;
}
