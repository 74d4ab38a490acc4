// GAMEEVENTSMANAGER001: AddListener(listener, serverSide) and RemoveListener(listener); the
// other slots, destructors included, are stray.
#include "event_manager.h"

#include <stdbool.h>

#include "engine_interfaces.h"
#include "report.h"
#include "slot_names.h"

static struct { const slot_fn* vtable; } event_manager;
static slot_fn table[EVENT_MANAGER_SLOTS];

// The listener subscribed now, or null. It changes with each add and remove, while first_listener
// keeps the first non-null one for the rest of the run.
static void* subscribed;
static void* first_listener;
static int adds, removes;

// A null listener is counted but refused, leaving the subscription as it was. The other problems
// are only reported: the listener is still taken and true returned, so the run can go on and show
// further differences.
static bool MEMBER add_listener(void* self, void* listener, bool server_side) {
    (void)self;
    ++adds;
    if (!listener) {
        report("GAMEEVENTSMANAGER001 AddListener with a null listener");
        return false;
    }
    if (!server_side) report("GAMEEVENTSMANAGER001 AddListener with serverSide false");
    // Compares with the first listener ever seen, even after a removal, so subscribing again with
    // another pointer is reported too.
    if (first_listener && listener != first_listener)
        report("GAMEEVENTSMANAGER001 AddListener(%p): not the listener subscribed before (%p)",
               listener, first_listener);
    if (subscribed == listener)
        report(
            "GAMEEVENTSMANAGER001 AddListener(%p) while it is subscribed: events would reach "
            "it twice",
            listener);
    if (!first_listener) first_listener = listener;
    subscribed = listener;
    return true;
}

static void MEMBER remove_listener(void* self, void* listener) {
    (void)self;
    ++removes;
    // A wrong pointer leaves the current subscription in place. With nothing subscribed there is
    // no report here, but the call still counts and shows up in event_manager_check.
    if (subscribed && listener != subscribed)
        report("GAMEEVENTSMANAGER001 RemoveListener(%p) while %p is subscribed", listener,
               subscribed);
    else
        subscribed = NULL;
}

void* event_manager_object(void) {
    if (!event_manager.vtable) {
        // Stray entries first, then the two real methods over them; filling later would wipe both
        // out.
        stray_fill_table(table, EVENT_MANAGER_SLOTS);
        table[SLOT_EVENT_MANAGER_ADD_LISTENER] = (slot_fn)add_listener;
        table[SLOT_EVENT_MANAGER_REMOVE_LISTENER] = (slot_fn)remove_listener;
        event_manager.vtable = table;
        stray_register_object(&event_manager, &event_manager_desc);
    }
    return &event_manager;
}

void* event_manager_listener(void) { return subscribed; }

// Checks the calls made since the last check but the subscription as it stands now. After one add,
// (1, 0, true) passes; if the same listener is then removed, the next check is (0, 1, false).
void event_manager_check(int expected_adds, int expected_removes, bool expect_subscribed) {
    if (adds != expected_adds)
        report("AddListener called %d time(s); expected %d", adds, expected_adds);
    if (removes != expected_removes)
        report("RemoveListener called %d time(s); expected %d", removes, expected_removes);
    if (expect_subscribed && !subscribed) report("the plug-in is not subscribed to game events");
    if (!expect_subscribed && subscribed) report("the plug-in is still subscribed to game events");
    // Only the counters restart. The subscription and first_listener carry over to the next check.
    adds = removes = 0;
}
