// The stand-in vstdlib's random numbers: a small permuted congruential generator (PCG-XSH-RR
// 64/32). Its arithmetic is fixed-width and unsigned, so its output does not depend on the
// compiler, the word size or the standard library.
#include "engine/vstdlib/random.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// State behind the free functions while no stream is installed; its fixed start makes an unseeded
// sequence the same on every run.
uint64_t g_state = 0x853c49e6748fea9bULL;
IUniformRandomStream* g_installed = nullptr;

const uint64_t kMultiplier = 6364136223846793005ULL;
const uint64_t kIncrement = 1442695040888963407ULL;

// Advances the state but builds the result from its old value, whose top five bits choose how far
// the mixed 32-bit word is rotated right.
uint32_t Next(uint64_t& state) {
    const uint64_t old = state;
    state = old * kMultiplier + kIncrement;
    const uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = static_cast<uint32_t>(old >> 59u);
    // When rot is 0 the mask turns a left shift by 32, which is undefined, into a shift by 0; the
    // OR then leaves the word unchanged.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

void Seed(uint64_t& state, int seed) {
    state = 0;
    Next(state);
    // Going through uint32_t prevents sign extension, so seed -1 adds 4294967295.
    state += static_cast<uint64_t>(static_cast<uint32_t>(seed));
    Next(state);
}

int Between(uint64_t& state, int low, int high) {
    if (high <= low) return low;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(high) - low);  // range - 1
    // The full int range holds 2^32 values, so span + 1 would wrap to 0 and the remainders below
    // would divide by zero.
    if (span == UINT32_MAX) return static_cast<int>(static_cast<int64_t>(low) + Next(state));

    // Rejection keeps every value of the range equally likely.
    const uint32_t range = span + 1u;
    // For 1 to 6 the range is 6 and 2^32 leaves a remainder of 4, so limit is 4294967291 and the
    // four draws above it are thrown away.
    const uint32_t limit = UINT32_MAX - (UINT32_MAX % range + 1u) % range;
    uint32_t draw = Next(state);
    while (draw > limit) draw = Next(state);
    return static_cast<int>(static_cast<int64_t>(low) + draw % range);
}

// From low up to high, high itself excluded unless the two are equal.
float Fraction(uint64_t& state, float low, float high) {
    const float unit = static_cast<float>(Next(state) >> 8) / 16777216.0f;
    return low + unit * (high - low);
}

CGaussianRandomStream g_gaussian;

}  // namespace

CUniformRandomStream::CUniformRandomStream() : m_State() { SetSeed(0); }

void CUniformRandomStream::SetSeed(int seed) {
    uint64_t state = 0;
    Seed(state, seed);
    std::memcpy(m_State, &state, sizeof(state));
}

int CUniformRandomStream::GenerateRandomNumber() {
    uint64_t state;
    std::memcpy(&state, m_State, sizeof(state));
    const uint32_t draw = Next(state);
    std::memcpy(m_State, &state, sizeof(state));
    return static_cast<int>(draw >> 1);
}

float CUniformRandomStream::RandomFloat(float low, float high) {
    uint64_t state;
    std::memcpy(&state, m_State, sizeof(state));
    const float value = Fraction(state, low, high);
    std::memcpy(m_State, &state, sizeof(state));
    return value;
}

int CUniformRandomStream::RandomInt(int low, int high) {
    uint64_t state;
    std::memcpy(&state, m_State, sizeof(state));
    const int value = Between(state, low, high);
    std::memcpy(m_State, &state, sizeof(state));
    return value;
}

CGaussianRandomStream::CGaussianRandomStream(IUniformRandomStream* uniform)
    : m_pUniformStream(nullptr), m_bHaveValue(false), m_flRandomValue(0.0f) {
    AttachToStream(uniform);
}

void CGaussianRandomStream::AttachToStream(IUniformRandomStream* uniform) {
    m_pUniformStream = uniform;
    // The spare value came from the former stream, so it must not outlive the change.
    m_bHaveValue = false;
}

// Two normal values from two uniform ones (the polar method); the second is kept for the
// next call.
float CGaussianRandomStream::RandomFloat(float mean, float deviation) {
    if (m_bHaveValue) {
        m_bHaveValue = false;
        return mean + deviation * m_flRandomValue;
    }
    float x, y, radius;
    do {
        // The :: matters: inside this class a plain RandomFloat would call this method again, with
        // the bounds taken as mean and deviation.
        x = m_pUniformStream ? m_pUniformStream->RandomFloat(-1.0f, 1.0f)
                             : ::RandomFloat(-1.0f, 1.0f);
        y = m_pUniformStream ? m_pUniformStream->RandomFloat(-1.0f, 1.0f)
                             : ::RandomFloat(-1.0f, 1.0f);
        // Only points inside the unit circle count, and the centre is refused because the
        // logarithm and the division below need a radius above 0.
        radius = x * x + y * y;
    } while (radius >= 1.0f || radius == 0.0f);
    const float factor = std::sqrt(-2.0f * std::log(radius) / radius);
    // Kept unscaled, so that the next call can apply its own mean and deviation.
    m_flRandomValue = x * factor;
    m_bHaveValue = true;
    return mean + deviation * y * factor;
}

extern "C" {

void RandomSeed(int seed) {
    if (g_installed) {
        g_installed->SetSeed(seed);
    } else {
        Seed(g_state, seed);
    }
}

int RandomInt(int low, int high) {
    return g_installed ? g_installed->RandomInt(low, high) : Between(g_state, low, high);
}

float RandomFloat(float low, float high) {
    return g_installed ? g_installed->RandomFloat(low, high) : Fraction(g_state, low, high);
}

float RandomGaussianFloat(float mean, float deviation) {
    // Attaching on each call follows whatever stream is installed now and drops the spare value,
    // so nothing drawn before a RandomSeed leaks into results after it.
    g_gaussian.AttachToStream(g_installed);
    return g_gaussian.RandomFloat(mean, deviation);
}

// Only the pointer is kept, so the stream must outlive its use here; null returns the free
// functions to g_state.
void InstallUniformRandomStream(IUniformRandomStream* stream) { g_installed = stream; }
}
