// The stand-in vstdlib's random numbers: a small permuted congruential generator (PCG-XSH-RR
// 64/32). Its arithmetic is fixed-width and unsigned, so its output does not depend on the
// compiler, the word size or the standard library.
#include "engine/vstdlib/random.h"

#include <cstdint>

namespace {

const uint64_t kMultiplier = 6364136223846793005ULL;
const uint64_t kIncrement = 1442695040888963407ULL;

uint64_t g_state = 0x853c49e6748fea9bULL;

uint32_t Next() {
    const uint64_t old = g_state;
    g_state = old * kMultiplier + kIncrement;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

}  // namespace

extern "C" {

void RandomSeed(int seed) {
    g_state = 0;
    Next();
    g_state += static_cast<uint64_t>(static_cast<uint32_t>(seed));
    Next();
}

int RandomInt(int low, int high) {
    if (high <= low) return low;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(high) - low);  // range - 1
    if (span == UINT32_MAX) return static_cast<int>(static_cast<int64_t>(low) + Next());

    // Rejection keeps every value of the range equally likely.
    const uint32_t range = span + 1u;
    const uint32_t limit = UINT32_MAX - (UINT32_MAX % range + 1u) % range;
    uint32_t draw = Next();
    while (draw > limit) draw = Next();
    return static_cast<int>(static_cast<int64_t>(low) + draw % range);
}
}
