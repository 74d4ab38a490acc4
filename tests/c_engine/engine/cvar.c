// VEngineCvar002: RegisterConCommandBase (slot 0) hands each variable to the console; the
// other four slots are stray. ICvar, vstdlib's console interface: CallGlobalChangeCallback
// (slot 12 on both platforms) hears each change of a variable's text; the other twelve slots
// are stray.
#include "engine_interfaces.h"
#include "slot_names.h"
#include "variables.h"

#define SLOT_REGISTER_CON_COMMAND_BASE 0
#define CONSOLE_SLOTS 13
#define SLOT_CALL_GLOBAL_CHANGE_CALLBACK 12

// Laid out like a C++ object with virtual methods: the first field points at the method table. A
// null vtable also marks the object as not built yet.
static struct { const slot_fn* vtable; } cvar;
static slot_fn table[CVAR_SLOTS];

// Self goes unused because the registered variables are kept behind variables_register, not in
// this object.
static void MEMBER register_con_command_base(void* self, struct con_command_base* variable) {
    (void)self;
    variables_register(variable);
}

// Builds the object on the first call; later calls skip the block and return the same address.
void* cvar_object(void) {
    if (!cvar.vtable) {
        // Filling comes first and the real handler second. The other way round, the fill would
        // overwrite slot 0 and registrations would count as stray calls.
        stray_fill_table(table, CVAR_SLOTS);
        table[SLOT_REGISTER_CON_COMMAND_BASE] = (slot_fn)register_con_command_base;
        cvar.vtable = table;
        stray_register_object(&cvar, &cvar_desc);
    }
    return &cvar;
}

// Position is the slot number, so the order must not change. FindVar stands twice because its two
// overloads take slots 7 and 8; CallGlobalChangeCallback ends up at index 12, matching
// SLOT_CALL_GLOBAL_CHANGE_CALLBACK.
static const char* const console_names[CONSOLE_SLOTS] = {"Connect",
                                                         "Disconnect",
                                                         "QueryInterface",
                                                         "Init",
                                                         "Shutdown",
                                                         "RegisterConCommandBase",
                                                         "GetCommandLineValue",
                                                         "FindVar",
                                                         "FindVar",
                                                         "GetCommands",
                                                         "UnlinkVariables",
                                                         "InstallGlobalChangeCallback",
                                                         "CallGlobalChangeCallback"};
static const struct interface_desc console_desc = {"ICvar (GetCVarIF)", CONSOLE_SLOTS,
                                                   console_names};

static struct { const slot_fn* vtable; } console;
static slot_fn console_table[CONSOLE_SLOTS];

// Passes on the variable together with the text it had before the change.
static void MEMBER call_global_change_callback(void* self, struct con_var* variable,
                                               const char* old_value) {
    (void)self;
    variables_note_change(variable, old_value);
}

void* console_object(void) {
    if (!console.vtable) {
        // As for cvar_object, the stray entries go in before slot 12 is replaced, and the table is
        // complete before the object is handed out.
        stray_fill_table(console_table, CONSOLE_SLOTS);
        console_table[SLOT_CALL_GLOBAL_CHANGE_CALLBACK] = (slot_fn)call_global_change_callback;
        console.vtable = console_table;
        stray_register_object(&console, &console_desc);
    }
    return &console;
}
