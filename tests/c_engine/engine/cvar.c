// VEngineCvar002: RegisterConCommandBase (slot 0) hands each variable to the console; the
// other four slots are stray.
#include "engine_interfaces.h"
#include "slot_names.h"
#include "variables.h"

#define SLOT_REGISTER_CON_COMMAND_BASE 0

static struct { const slot_fn* vtable; } cvar;
static slot_fn table[CVAR_SLOTS];

static void MEMBER register_con_command_base(void* self, struct con_command_base* variable) {
    (void)self;
    variables_register(variable);
}

void* cvar_object(void) {
    if (!cvar.vtable) {
        stray_fill_table(table, CVAR_SLOTS);
        table[SLOT_REGISTER_CON_COMMAND_BASE] = (slot_fn)register_con_command_base;
        cvar.vtable = table;
        stray_register_object(&cvar, &cvar_desc);
    }
    return &cvar;
}
