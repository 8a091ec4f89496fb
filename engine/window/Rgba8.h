#pragma once
// A colour as the four 8-bit channels vertex arrays carry (clamped to [0, 1] first).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/core/Color.h"

namespace engine {

inline std::array<std::uint8_t, 4> ToRgba8(Color c) {
    auto channel = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

}  // namespace engine
