// The lists of received and expected deliveries and their comparison.
#include "deliveries.h"

#include <stdio.h>
#include <string.h>

#include "report.h"

#define MAX_DELIVERIES 256

// The first count items are valid, and count never exceeds MAX_DELIVERIES. Later arrivals only
// raise dropped.
struct delivery_list {
    struct delivery items[MAX_DELIVERIES];
    int count;
    int dropped;
};

static struct delivery_list received, expected;

// Stores a copy of the structure, so callers may pass a local variable.
static void append(struct delivery_list* list, const struct delivery* delivery) {
    if (list->count < MAX_DELIVERIES)
        list->items[list->count++] = *delivery;
    else
        ++list->dropped;
}

void deliveries_record(const struct delivery* delivery) { append(&received, delivery); }

void deliveries_expect(const struct delivery* delivery) { append(&expected, delivery); }

// Kind is compared first, so both sides are known to be of one kind when the look is considered.
// Commands match on slot and text alone, since their look carries no meaning; a HUD message must
// also agree in all four colour bytes, level and time.
static bool same(const struct delivery* a, const struct delivery* b) {
    if (a->kind != b->kind || a->slot != b->slot || strcmp(a->text, b->text) != 0) return false;
    return a->kind == DELIVERY_COMMAND ||
           (memcmp(a->look.color, b->look.color, 4) == 0 && a->look.level == b->look.level &&
            a->look.time == b->look.time);
}

static void describe(const struct delivery* delivery, char* out, size_t size) {
    char text[300];
    // Escaped before printing, as a command or title may hold characters that would garble the
    // report line.
    escaped(delivery->text, text, sizeof text);
    if (delivery->kind == DELIVERY_COMMAND) {
        snprintf(out, size, "slot %d command \"%s\"", delivery->slot, text);
        return;
    }
    const struct hud_look* look = &delivery->look;
    snprintf(out, size, "slot %d HUD \"%s\" colour %d,%d,%d,%d level %d time %d", delivery->slot,
             text, look->color[0], look->color[1], look->color[2], look->color[3], look->level,
             look->time);
}

// Compares by position, without realigning after a gap. With A, B, C expected and A, C received,
// it reports delivery 2 as expected B, got C, and delivery 3 as missing, then returns 1.
int deliveries_check(void) {
    int matched = 0;
    const int longer = received.count > expected.count ? received.count : expected.count;
    for (int i = 0; i < longer; ++i) {
        char want[400], got[400];
        // Each text is filled only if its list reaches this index; the branches below print just
        // the ones that were filled.
        if (i < expected.count) describe(&expected.items[i], want, sizeof want);
        if (i < received.count) describe(&received.items[i], got, sizeof got);
        if (i >= received.count)
            report("delivery %d missing: expected %s", i + 1, want);
        else if (i >= expected.count)
            report("delivery %d not expected: got %s", i + 1, got);
        else if (!same(&expected.items[i], &received.items[i]))
            report("delivery %d: expected %s, got %s", i + 1, want, got);
        else
            ++matched;
    }
    if (received.dropped) report("%d more deliveries than could be kept", received.dropped);
    // Resetting the counts is enough: old items stay in memory but are overwritten before they can
    // be read again.
    received.count = expected.count = 0;
    received.dropped = expected.dropped = 0;
    return matched;
}
