// Fuzz target: arbitrary values for every console variable, then a match of arbitrary events.
#include <vector>

#include "fuzz/fuzz_harness.h"

namespace {

// Values that have a defined meaning somewhere, or had one in another system.
const char* const kTelling[] = {
    "",    "0",      "1",    "-1",   "-5",  "2.9", "abc",    "-2147483649",  "99999999999",
    "300", " 12abc", "0x1F", "1e10", "nan", "inf", "%s%n%x", "$kn$vn$mk$rn", "play \"x\"; quit",
};

std::vector<ConVar*> PluginVariables() {
    std::vector<ConVar*> variables;
    for (ConCommandBase* base : fuzz::Engine().Registered()) {
        if (!base->IsCommand() && (base->GetFlags() & FCVAR_PLUGIN)) {
            variables.push_back(static_cast<ConVar*>(base));
        }
    }
    if (variables.size() != 42) fuzz::Fail("the plug-in did not register 42 variables");
    return variables;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<ConVar*> variables = PluginVariables();
    FuzzedDataProvider input(data, size);
    fuzz::ForgetEarlierInputs();
    for (ConVar* variable : variables) {
        switch (input.ConsumeIntegralInRange(0, 3)) {
            case 0:
                break;  // the default
            case 1:
                variable->SetValue(input.PickValueInArray(kTelling));
                break;
            default:
                variable->SetValue(fuzz::ConsumeHostileText(input, 300).c_str());
                break;
        }
    }
    fuzz::PlayMatch(input);
    return 0;
}
