#pragma once
// RandomSource: the seedable random numbers of the game.
//
// Deterministic across platforms and compilers: its own generator (xoshiro256**, state filled by splitmix64 from the
// seed) and its own mappings, no std:: distributions (their output is implementation-defined). Value and both Range
// overloads are bit-exact everywhere; the geometric draws go through sin/cos/sqrt/cbrt and may differ in the last bit
// between C libraries.
//
// Every call draws a fixed number of unit values, so scripted tests stay aligned: Value and Range one each (also a
// degenerate Range), InsideUnitCircle 2, OnUnitSphere 2, InsideUnitSphere 3, Rotation 3.
// Not thread-safe: use it from the main thread.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class RandomSource {
public:
    explicit RandomSource(std::uint64_t seed = 0x5eed);

    /// Restarts the sequence as if newly constructed with `seed`. Pending scripted values stay pending.
    void Seed(std::uint64_t seed);

    /// Uniform in [0, 1), in steps of 2^-24.
    float Value();
    /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    /// Uniform in [minInclusive, maxInclusive]; both ends can come out. Reversed bounds work the same way.
    float Range(float minInclusive, float maxInclusive);

    /// Uniform in the ball of radius 1.
    Vec3 InsideUnitSphere();
    /// Uniform on the sphere of radius 1.
    Vec3 OnUnitSphere();
    /// Uniform in the disc of radius 1.
    Vec2 InsideUnitCircle();
    /// Uniform random rotation (unit quaternion).
    Quat Rotation();

    /// Test scripting: the next draws take these unit values in [0, 1) (each Value/Range call consumes one;
    /// Range(int) maps u to min + floor(u * (max - min)), Range(float) to min + u * (max - min)); then the generator
    /// resumes where it was. Replaces any values still pending; values outside [0, 1) are clamped with a warning.
    void Script(std::vector<float> unitValues);
    /// Scripted values not yet consumed.
    std::size_t ScriptedRemaining() const { return script_.size() - scriptNext_; }

private:
    std::uint64_t Next();
    /// The next unit value in [0, 1): scripted if any, else 24 generated bits.
    float NextUnit();

    std::uint64_t state_[4] = {};
    std::vector<float> script_;
    std::size_t scriptNext_ = 0;
};

}  // namespace engine
