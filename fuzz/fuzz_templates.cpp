// Fuzz target: filling arbitrary templates with arbitrary terms and values, values that
// contain the term or join with the text around them into it among them.
#include <algorithm>
#include <cstring>
#include <string>

#include "fuzz/fuzz_harness.h"

namespace {

const char* const kTerms[] = {"$kn", "$vn", "$mk", "$rn"};

// Filling stops at these bounds by design (at most this many replacements, at most this
// many bytes of values put in); within them the result is fully defined.
const size_t kCheckedOccurrences = 16384;
const size_t kCheckedInsertedBytes = size_t{4} << 20;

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

// Whether value, placed anywhere, can make up part of an occurrence of term together with
// the characters around it. An occurrence wholly inside the value does not count: the
// value is inserted as it stands.
bool CanJoinIntoTerm(const std::string& value, const std::string& term) {
    const long v = static_cast<long>(value.size());
    const long t = static_cast<long>(term.size());
    for (long start = 1 - t; start < v; ++start) {  // where the term begins, relative to value
        if (start >= 0 && start + t <= v) continue;
        bool fits = true;
        for (long k = std::max(0L, start); k < std::min(v, start + t) && fits; ++k) {
            fits = value[k] == term[k - start];
        }
        if (fits) return true;
    }
    return false;
}

// Every occurrence of term, found left to right without overlap, replaced by value.
std::string ReplaceEachOnce(const std::string& text, const std::string& term,
                            const std::string& value, size_t* occurrences) {
    std::string result;
    *occurrences = 0;
    size_t from = 0;
    for (size_t at = text.find(term); at != std::string::npos; at = text.find(term, from)) {
        result.append(text, from, at - from).append(value);
        from = at + term.size();
        ++*occurrences;
    }
    return result.append(text, from, std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string term = ConsumeTerm(input);
    std::string value = ConsumeTermHeavyText(input, term);
    value = value.substr(0, std::strlen(value.c_str()));  // what a C text carries
    const std::string text = ConsumeTermHeavyText(input, term);

    std::string filled = text;
    fuzz::Plugin().ReplaceTerm(filled, term.c_str(), value.c_str());

    if (text.find(term) == std::string::npos && filled != text) {
        fuzz::Fail("filling " + fuzz::Shown(text) + ", which holds no " + fuzz::Shown(term) +
                   ", changed it");
    }
    if (CanJoinIntoTerm(value, term)) return 0;
    // The value can never help form the term: each occurrence of the text is replaced
    // once, and none is left.
    size_t occurrences = 0;
    const std::string expected = ReplaceEachOnce(text, term, value, &occurrences);
    if (occurrences > kCheckedOccurrences || occurrences * value.size() > kCheckedInsertedBytes) {
        return 0;
    }
    if (filled != expected) {
        fuzz::Fail("filling " + fuzz::Shown(text) + " with " + fuzz::Shown(term) + " = " +
                   fuzz::Shown(value) + " gave " + fuzz::Shown(filled) + ", not " +
                   fuzz::Shown(expected));
    }
    return 0;
}
