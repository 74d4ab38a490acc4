// What the clients receive (client commands and HUD messages), against what they should.
#pragma once

#include <stdbool.h>

enum delivery_kind { DELIVERY_COMMAND, DELIVERY_HUD };

// How a HUD message is shown.
struct hud_look {
    unsigned char color[4];  // r, g, b, a
    int level;
    int time;
};

struct delivery {
    enum delivery_kind kind;
    int slot;
    char text[256];        // the command, or the HUD title
    struct hud_look look;  // HUD only
};

// A client received something (the engine's interfaces call this).
void deliveries_record(const struct delivery* delivery);

// A client should receive something, in this order among all expected deliveries.
void deliveries_expect(const struct delivery* delivery);

// Reports every difference between what was received and what was expected since the last
// check, then starts both lists afresh. Returns the number of deliveries that matched.
int deliveries_check(void);
