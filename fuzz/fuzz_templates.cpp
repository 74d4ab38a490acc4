// Fuzz target: filling arbitrary templates with arbitrary terms and values, values that
// contain the term or join with the text around them into it among them, compared with the
// plain rule of filling.
#include <algorithm>
#include <cstring>
#include <string>

#include "fuzz/fuzz_harness.h"
#include "fuzz/reference_filling.h"

namespace {

const char* const kTerms[] = {"$kn", "$vn", "$mk", "$rn"};

// How much the reference's plain, quadratic filling may cost per input before it gives no
// answer: the plain rule moves the whole text at every replacement.
const size_t kWorkBudget = size_t{1} << 21;

// A term of the vocabulary, or any other short text without a zero byte.
std::string ConsumeTerm(FuzzedDataProvider& input) {
    if (input.ConsumeIntegralInRange(0, 7) != 0) return input.PickValueInArray(kTerms);
    std::string term = input.ConsumeRandomLengthString(6);
    term = term.substr(0, std::strlen(term.c_str()));
    return term.empty() ? "$kn" : term;
}

// Mostly pieces of the term (whole, a head, a tail, one character), so that occurrences
// and joins are frequent, mixed with arbitrary bytes.
std::string ConsumeTermHeavyText(FuzzedDataProvider& input, const std::string& term) {
    std::string text;
    const int pieces = input.ConsumeIntegralInRange(0, 64);
    for (int i = 0; i < pieces; ++i) {
        const size_t cut = input.ConsumeIntegralInRange<size_t>(1, term.size());
        switch (input.ConsumeIntegralInRange(0, 4)) {
            case 0:
                text += term;
                break;
            case 1:
                text += term.substr(0, cut);
                break;
            case 2:
                text += term.substr(term.size() - cut);
                break;
            case 3:
                text += term[cut - 1];
                break;
            default:
                text += input.ConsumeRandomLengthString(32);
                break;
        }
    }
    return text;
}

}  // namespace

// Before the first input, so that libFuzzer knows the plug-in's coverage counters from the start.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::Engine();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string term = ConsumeTerm(input);
    std::string value = ConsumeTermHeavyText(input, term);
    value = value.substr(0, std::strlen(value.c_str()));  // what a C text carries
    const std::string text = ConsumeTermHeavyText(input, term);

    std::string filled = text;
    fuzz::Plugin().ReplaceTerm(filled, term.c_str(), value.c_str());

    auto check = [&](const char* rule, bool answered, const std::string& expected) {
        if (!answered || filled == expected) return;
        fuzz::Fail("filling " + fuzz::Shown(text) + " with " + fuzz::Shown(term) + " = " +
                   fuzz::Shown(value) + " gave " + fuzz::Shown(filled) + ", " + rule + " gives " +
                   fuzz::Shown(expected));
    };
    // The plain rule wherever it comes to an end, joins with the text around a value included.
    std::string plain = text;
    const bool plain_ended = reference::FillPlainly(plain, term, value, kWorkBudget);
    check("the plain rule", plain_ended, plain);
    // Where it never would, the announcer's own choices: a term inside the value just put in
    // stays as written, and the bounds. (Where it does, they change nothing.)
    if (!plain_ended) {
        std::string announced = text;
        check("the plain rule with the announcer's choices",
              reference::FillAsAnnounced(announced, term, value, kWorkBudget), announced);
    }
    return 0;
}
