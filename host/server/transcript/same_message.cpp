// Comparing create-messages key by key.
#include "host/server/transcript/same_message.h"

namespace host {

// Compares the message's own fields first, then the keys position by position, so equal keys in
// another order make a different message. Checking the sizes beforehand keeps b.keys[i] in range.
bool SameMessage(const standin::HudReceived& a, const standin::HudReceived& b) {
    if (a.name != b.name || a.kind != b.kind || a.sent_by_plugin != b.sent_by_plugin ||
        a.keys.size() != b.keys.size()) {
        return false;
    }
    for (size_t i = 0; i < a.keys.size(); ++i) {
        const standin::HudKey& x = a.keys[i];
        const standin::HudKey& y = b.keys[i];
        if (x.name != y.name || x.type != y.type || x.text != y.text || x.integer != y.integer ||
            x.color != y.color) {
            return false;
        }
    }
    return true;
}

}  // namespace host
