// Stray-slot stubs: one per slot number, each reporting the object it was called on.
#include <stdint.h>

#include "report.h"
#include "slot_names.h"

// stray_fill_table gives each slot its own function, because a stub receives only the object
// pointer and its slot number has to be built into it. The stub hands both to stray_call, which
// looks the object up among those stray_register_object recorded and reports the interface and
// method by name. A call on an unrecorded object is still reported, by address.
#define MAX_OBJECTS 128

struct known_object {
    const void* self;
    // Only the pointer is kept, so the description must live as long as stray calls may be
    // reported.
    const struct interface_desc* desc;
};

static struct known_object objects[MAX_OBJECTS];
static int object_count;

void stray_register_object(const void* self, const struct interface_desc* desc) {
    for (int i = 0; i < object_count; ++i)
        if (objects[i].self == self) {
            objects[i].desc = desc;
            return;
        }
    if (object_count < MAX_OBJECTS) objects[object_count++] = (struct known_object){self, desc};
}

static intptr_t stray_call(const void* self, int slot) {
    const struct interface_desc* desc = NULL;
    for (int i = 0; i < object_count; ++i)
        if (objects[i].self == self) desc = objects[i].desc;
    if (!desc)
        report("stray call: slot %d of an unknown object %p", slot, self);
    else if (slot < desc->slot_count && desc->slot_names[slot])
        report("stray call: %s slot %d %s", desc->name, slot, desc->slot_names[slot]);
    else
        report("stray call: %s slot %d (beyond its %d slots)", desc->name, slot, desc->slot_count);
    // The report comes first, so the call is already named when the run is stopped.
    if (!STRAY_CALL_CAN_RETURN) report_stop("a stray slot cannot pop the arguments it was given");
    return 0;
}

// One stub per slot number, stray_0 .. stray_99.
// clang-format off
#define STUB(n) static intptr_t MEMBER stray_##n(const void* self) { return stray_call(self, n); }
// An empty tens pastes to the bare digit: STUBS10() makes slots 0 to 9, STUBS10(1) makes 10 to 19.
// Passing 0 instead would paste 08 and 09, which are not valid octal constants.
#define STUBS10(tens) STUB(tens##0) STUB(tens##1) STUB(tens##2) STUB(tens##3) STUB(tens##4) \
                      STUB(tens##5) STUB(tens##6) STUB(tens##7) STUB(tens##8) STUB(tens##9)
#define ENTRY(n) (slot_fn)stray_##n
#define ENTRIES10(tens) ENTRY(tens##0), ENTRY(tens##1), ENTRY(tens##2), ENTRY(tens##3), \
                        ENTRY(tens##4), ENTRY(tens##5), ENTRY(tens##6), ENTRY(tens##7), \
                        ENTRY(tens##8), ENTRY(tens##9)
// clang-format on

STUBS10()
STUBS10(1)
STUBS10(2)
STUBS10(3)
STUBS10(4)
STUBS10(5)
STUBS10(6)
STUBS10(7)
STUBS10(8)
STUBS10(9)

static const slot_fn stubs[STRAY_SLOTS_MAX] = {
    ENTRIES10(),  ENTRIES10(1), ENTRIES10(2), ENTRIES10(3), ENTRIES10(4),
    ENTRIES10(5), ENTRIES10(6), ENTRIES10(7), ENTRIES10(8), ENTRIES10(9),
};

void stray_fill_table(slot_fn* table, int count) {
    for (int slot = 0; slot < count && slot < STRAY_SLOTS_MAX; ++slot) table[slot] = stubs[slot];
}
