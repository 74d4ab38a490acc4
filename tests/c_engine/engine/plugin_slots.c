// Slot look-up in the plug-in's tables, read with care: a wrong layout shows as a report.
#include "plugin_slots.h"

#include "memory_probe.h"
#include "report.h"

slot_fn plugin_slot(const void* object, int slot, const char* what) {
    const slot_fn* table;
    slot_fn entry;
    if (!object) {
        report("%s: no object to call", what);
        return NULL;
    }
    if (!copy_readable(object, &table, sizeof table)) {
        report("%s: the object %p cannot be read", what, object);
        return NULL;
    }
    if (!copy_readable(table + slot, &entry, sizeof entry) || !entry) {
        report("%s: slot %d of the table at %p cannot be read", what, slot, (const void*)table);
        return NULL;
    }
    return entry;
}
