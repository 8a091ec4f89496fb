/*
 * Turns a stream of 64-bit words, or a queue of scripted unit values, into floats, integers,
 * vectors and rotations. Scripted values go first and leave the generator state untouched, so the
 * generated sequence later resumes where it stood. The two ranges test for a script themselves
 * because they map raw bits differently from a unit float; the other draws go through NextUnit.
 */
#include "engine/core/RandomSource.h"

#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr double kTwoPi = 6.28318530717958647692;
/// The largest float below 1: the top of a scripted unit value.
constexpr float kBelowOne = 1.0f - 0x1.0p-24f;

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// k must be 1 to 63: with 0 the right shift would be by 64, which is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

}  // namespace

RandomSource::RandomSource(std::uint64_t seed) {
    Seed(seed);
}

void RandomSource::Seed(std::uint64_t seed) {
    // splitmix64 is a bijection of its counter, so the four words are never all zero (the one bad xoshiro state).
    std::uint64_t x = seed;
    for (std::uint64_t& word : state_) word = SplitMix64(x);
}

std::uint64_t RandomSource::Next() {
    // The result and t are both taken from state_[1] before the xors change it; reordering these
    // steps would change the sequence of every seed.
    const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

float RandomSource::NextUnit() {
    if (scriptNext_ < script_.size()) return script_[scriptNext_++];
    // 24 bits fit a float's significand, so the conversion is exact and the top result is 1 -
    // 2^-24; more bits could round up to 1.
    return static_cast<float>(Next() >> 40) * 0x1.0p-24f;
}

float RandomSource::Value() {
    return NextUnit();
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    // Widened first, since the distance from INT_MIN to INT_MAX does not fit in an int.
    const std::int64_t span = static_cast<std::int64_t>(maxExclusive) - minInclusive;
    std::int64_t offset = 0;
    if (ScriptedRemaining() > 0) {
        offset = static_cast<std::int64_t>(std::floor(static_cast<double>(NextUnit()) * static_cast<double>(span)));
        if (offset >= span) offset = span - 1;
    } else {
        // The top 32 bits as a fraction of 2^32, times the span: floor(u * span) in integers, bias <= span / 2^32.
        const std::uint64_t bits = Next() >> 32;
        // Both factors are below 2^32, so the product fits in 64 bits. Bits of 2^31 with a span of
        // 10 give offset 5.
        if (span > 0) offset = static_cast<std::int64_t>((bits * static_cast<std::uint64_t>(span)) >> 32);
    }
    // Tested only after the draw, so that an empty range also uses up its one value.
    if (span <= 0) return minInclusive;
    return static_cast<int>(minInclusive + offset);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    float u = 0.0f;
    if (ScriptedRemaining() > 0) {
        u = NextUnit();
    } else {
        // 24 bits over 2^24 - 1 steps, so that exactly 1 (and with it the upper bound) can come out.
        u = static_cast<float>(static_cast<double>(Next() >> 40) / 16777215.0);
    }
    // Double keeps the difference of two huge floats from overflowing. With reversed bounds 5 and
    // 1, u = 0.25 gives 5 - 1 = 4.
    const double value = minInclusive + static_cast<double>(u) * (static_cast<double>(maxInclusive) - minInclusive);
    const float lo = std::min(minInclusive, maxInclusive);
    const float hi = std::max(minInclusive, maxInclusive);
    return math::Clamp(static_cast<float>(value), lo, hi);
}

Vec3 RandomSource::OnUnitSphere() {
    const double z = 1.0 - 2.0 * NextUnit();
    const double phi = kTwoPi * NextUnit();
    const double r = std::sqrt(std::max(0.0, 1.0 - z * z));
    return {static_cast<float>(r * std::cos(phi)), static_cast<float>(r * std::sin(phi)), static_cast<float>(z)};
}

Vec3 RandomSource::InsideUnitSphere() {
    const Vec3 direction = OnUnitSphere();
    // Volume grows with the cube of the radius, hence the cube root: 0.125 gives radius 0.5.
    return direction * static_cast<float>(std::cbrt(static_cast<double>(NextUnit())));
}

Vec2 RandomSource::InsideUnitCircle() {
    const double phi = kTwoPi * NextUnit();
    // Area grows with the square of the radius: 0.25 gives radius 0.5.
    const double r = std::sqrt(static_cast<double>(NextUnit()));
    return {static_cast<float>(r * std::cos(phi)), static_cast<float>(r * std::sin(phi))};
}

Quat RandomSource::Rotation() {
    // Shoemake's uniform rotation from three unit values.
    const double u1 = NextUnit();
    const double a = kTwoPi * NextUnit();
    const double b = kTwoPi * NextUnit();
    const double s1 = std::sqrt(1.0 - u1);
    const double s2 = std::sqrt(u1);
    return math::Normalize(Quat{static_cast<float>(s2 * std::cos(b)), static_cast<float>(s1 * std::sin(a)),
                                static_cast<float>(s1 * std::cos(a)), static_cast<float>(s2 * std::sin(b))});
}

void RandomSource::Script(std::vector<float> unitValues) {
    script_ = std::move(unitValues);
    scriptNext_ = 0;
    for (float& u : script_) {
        // Written as a negated test so that NaN, which fails both comparisons, is caught too and
        // becomes 0.
        if (!(u >= 0.0f && u < 1.0f)) {
            const float clamped = u >= 1.0f ? kBelowOne : 0.0f;
            Log::Warning("RandomSource: scripted value {} is outside [0, 1); using {}", u, clamped);
            u = clamped;
        }
    }
}

}  // namespace engine
