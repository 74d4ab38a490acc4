// vstdlib: the engine's random numbers: one generator per process behind the plain
// functions, and the stream classes a module may make generators of its own with.
#pragma once

#include "engine/platform.h"

class IUniformRandomStream {
public:
    virtual void SetSeed(int seed) = 0;
    virtual float RandomFloat(float low = 0.0f, float high = 1.0f) = 0;
    virtual int RandomInt(int low, int high) = 0;

protected:
    ~IUniformRandomStream() = default;
};

// The room and the members a module that makes one reserves (136 bytes).
class QL_VSTDLIB_API CUniformRandomStream : public IUniformRandomStream {
public:
    CUniformRandomStream();
    void SetSeed(int seed) override;
    float RandomFloat(float low = 0.0f, float high = 1.0f) override;
    int RandomInt(int low, int high) override;

private:
    int GenerateRandomNumber();

    // The room of the engine's stream (two words and a table of 32), of which the state of
    // this generator takes the first two words.
    int m_State[34];
};

class QL_VSTDLIB_API CGaussianRandomStream {
public:
    CGaussianRandomStream(IUniformRandomStream* uniform = nullptr);
    void AttachToStream(IUniformRandomStream* uniform = nullptr);
    float RandomFloat(float mean = 0.0f, float deviation = 1.0f);

private:
    IUniformRandomStream* m_pUniformStream;
    bool m_bHaveValue;
    float m_flRandomValue;
};

extern "C" {
// A random integer from low to high, both included.
QL_VSTDLIB_API int RandomInt(int low, int high);
QL_VSTDLIB_API float RandomFloat(float low, float high);
QL_VSTDLIB_API float RandomGaussianFloat(float mean, float deviation);
// Restarts the sequence.
QL_VSTDLIB_API void RandomSeed(int seed);
// Has the plain functions draw from stream (null: the process's own generator again).
QL_VSTDLIB_API void InstallUniformRandomStream(IUniformRandomStream* stream);
}
