// The shared fuzz harness: findings, hostile texts and the engine of the direct targets.
#include "fuzz/fuzz_harness.h"

#include <cstdio>
#include <cstdlib>

namespace fuzz {

namespace {

// Pieces that hostile texts are often made of.
const char* const kFragments[] = {
    "$kn",
    "$vn",
    "$mk",
    "$rn",
    "$",
    "k",
    "n",
    "v",
    "m",
    "r",
    "%s",
    "%n",
    "%x",
    "%",
    "\"",
    ";",
    "\n",
    "\\",
    " ",
    "\xc3\xa9",
    "\xe2\x82\xac",
    "\xf0\x9f\x92\x80",
    "\xc3",
    "\xff",
};

}  // namespace

// Does not return: the abort is what makes libFuzzer report the current input as a crash and keep
// it.
void Fail(const std::string& why) {
    std::fprintf(stderr, "fuzz finding: %s\n", why.c_str());
    std::abort();
}

// Makes any bytes printable on one line: "a" and a newline come out as [a\x0a]. The backslash is
// escaped too, so a literal \x0a in the text can't be mistaken for an escaped byte.
std::string Shown(const std::string& text) {
    const size_t kLongest = 300;
    std::string shown = "[";
    // The unsigned type matters: a negative char would be widened to an int and print as ffffffff
    // instead of ff.
    for (unsigned char c : text.substr(0, kLongest)) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            shown += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            shown += escaped;
        }
    }
    // The limit counts source bytes, before escaping; a text of 301 bytes ends in "...](301
    // bytes)".
    return shown +
           (text.size() > kLongest ? "...](" + std::to_string(text.size()) + " bytes)" : "]");
}

standin::StandInEngine& Engine() {
    // Lives for the whole process: the plug-in is loaded once, not per input.
    static standin::StandInEngine* engine = [] {
        auto* made = new standin::StandInEngine();
        // Set before LoadPlugin, so that a fault raised while the plug-in loads is a finding as
        // well.
        made->SetObserver([](const standin::Happening& happening) {
            if (const auto* fault = std::get_if<standin::EngineFault>(&happening)) {
                Fail("engine fault: " + fault->text);
            }
        });
        if (!made->LoadPlugin(standin::BuiltPluginPath()))
            Fail("cannot load the plug-in: " + made->LoadError());
        return made;
    }();
    return *engine;
}

// The cast is unchecked: it holds only while the loaded library's plug-in object really is a
// CQuellorPlugin of the layout this program was compiled with. The first call loads the plug-in
// through Engine().
CQuellorPlugin& Plugin() { return *static_cast<CQuellorPlugin*>(Engine().Plugin()); }

// Builds up to 24 pieces into a text of at most max_length bytes. The result may be empty, as it
// is once the input has run out, and may hold zero bytes from the random pieces.
std::string ConsumeHostileText(FuzzedDataProvider& input, size_t max_length) {
    std::string text;
    const int pieces = input.ConsumeIntegralInRange(0, 24);
    for (int i = 0; i < pieces && text.size() < max_length; ++i) {
        switch (input.ConsumeIntegralInRange(0, 3)) {
            case 0:
            case 1:
                text += input.PickValueInArray(kFragments);
                break;
            case 2: {
                // Long texts from short inputs: a fragment many times over.
                const std::string fragment = input.PickValueInArray(kFragments);
                const int times = input.ConsumeIntegralInRange(1, 300);
                // The length is checked before each append, so the last fragment may overshoot:
                // with max_length 10, "$kn" is added four times to make 12 bytes, and the resize
                // below cuts it to 10.
                for (int n = 0; n < times && text.size() < max_length; ++n) text += fragment;
                break;
            }
            default:
                // The subtraction can't wrap, since the loop runs only while the text is shorter
                // than max_length.
                text += input.ConsumeRandomLengthString(max_length - text.size());
                break;
        }
    }
    // The cut goes by bytes and may split a UTF-8 character.
    if (text.size() > max_length) text.resize(max_length);
    return text;
}

}  // namespace fuzz
