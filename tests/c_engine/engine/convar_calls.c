// Calls into ConCommandBase / ConVar tables.
#include "convar_calls.h"

#include "plugin_slots.h"

// One pointer type for each signature, shared by all slots of that shape. The object is passed
// explicitly as the first parameter, and the parameters must match the method in the slot exactly,
// because the casts below switch off the compiler's check.
typedef const char*(MEMBER* text_getter_fn)(const void* self);
typedef bool(MEMBER* flag_getter_fn)(const void* self);
typedef bool(MEMBER* bit_test_fn)(const void* self, int bits);
typedef void(MEMBER* set_text_fn)(void* self, const char* value);
typedef void(MEMBER* set_int_fn)(void* self, int value);
typedef void(MEMBER* set_float_fn)(void* self, float value);

// Shared path of the two text getters: plugin_slot yields the entry, which is cast back to its
// real signature before the call. The what text names the method for plugin_slot. A null entry
// gives NULL without calling anything.
static const char* text_getter(const void* variable, int slot, const char* what) {
    const slot_fn entry = plugin_slot(variable, slot, what);
    return entry ? ((text_getter_fn)entry)(variable) : NULL;
}

// The && skips the call when there is no entry, so false can mean either the method's own answer
// or an unreachable slot.
static bool flag_getter(const void* variable, int slot, const char* what) {
    const slot_fn entry = plugin_slot(variable, slot, what);
    return entry && ((flag_getter_fn)entry)(variable);
}

const char* convar_get_name(const struct con_command_base* variable) {
    return text_getter(variable, SLOT_CONVAR_GET_NAME, "ConVar GetName");
}

const char* convar_get_help_text(const struct con_command_base* variable) {
    return text_getter(variable, SLOT_CONVAR_GET_HELP_TEXT, "ConVar GetHelpText");
}

bool convar_is_command(const struct con_command_base* variable) {
    return flag_getter(variable, SLOT_CONVAR_IS_COMMAND, "ConVar IsCommand");
}

bool convar_is_registered(const struct con_command_base* variable) {
    return flag_getter(variable, SLOT_CONVAR_IS_REGISTERED, "ConVar IsRegistered");
}

bool convar_is_bit_set(const struct con_command_base* variable, int bits) {
    const slot_fn entry = plugin_slot(variable, SLOT_CONVAR_IS_BIT_SET, "ConVar IsBitSet");
    return entry && ((bit_test_fn)entry)(variable, bits);
}

// Without an entry the set is dropped and the variable keeps its value; the caller gets no result
// to test. The value goes to the method as it is.
void convar_set_text(struct con_var* variable, const char* value) {
    const slot_fn entry = plugin_slot(variable, SLOT_CONVAR_SET_TEXT, "ConVar SetValue(text)");
    if (entry) ((set_text_fn)entry)(variable, value);
}

void convar_set_int(struct con_var* variable, int value) {
    const slot_fn entry = plugin_slot(variable, SLOT_CONVAR_SET_INT, "ConVar SetValue(int)");
    if (entry) ((set_int_fn)entry)(variable, value);
}

// Needs its own pointer type rather than the int one: calling through a type with a different
// parameter is undefined in C, and floats may be passed differently.
void convar_set_float(struct con_var* variable, float value) {
    const slot_fn entry = plugin_slot(variable, SLOT_CONVAR_SET_FLOAT, "ConVar SetValue(float)");
    if (entry) ((set_float_fn)entry)(variable, value);
}
