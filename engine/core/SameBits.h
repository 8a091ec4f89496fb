#pragma once
// SameBits: equality of floats bit for bit, for caches that must give back exactly what a computation would (0 and
// -0 differ, a NaN equals itself), unlike ==.

#include <bit>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine::math {

inline bool SameBits(float a, float b) {
    return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b);
}
inline bool SameBits(Vec2 a, Vec2 b) {
    // One 64-bit compare: the UI's caches make millions of these.
    return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}
inline bool SameBits(Quat a, Quat b) {
    return SameBits(a.w, b.w) && SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z);
}

}  // namespace engine::math
