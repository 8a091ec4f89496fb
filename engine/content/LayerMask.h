#pragma once
// LayerMask: a set of physics layers (0..31), one bit per layer. Content writes either the bits as an integer
// (5 = layers 0 and 2) or an array of layer numbers ([0, 2]). Converts to and from int, so `mask & (1 << layer)`
// and query functions taking an int mask accept it as is.

#include <cstdint>
#include <initializer_list>

namespace engine {

struct LayerMask {
    std::uint32_t bits = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int value) : bits(static_cast<std::uint32_t>(value)) {}  // NOLINT: ints are masks
    constexpr operator int() const { return static_cast<int>(bits); }            // NOLINT

    /// Layers outside 0..31 are ignored.
    static constexpr LayerMask Of(std::initializer_list<int> layers) {
        LayerMask mask;
        for (int layer : layers)
            if (layer >= 0 && layer < 32) mask.bits |= 1u << layer;
        return mask;
    }
    static constexpr LayerMask Everything() { return LayerMask(-1); }
    static constexpr LayerMask Nothing() { return LayerMask(0); }

    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
};

}  // namespace engine
