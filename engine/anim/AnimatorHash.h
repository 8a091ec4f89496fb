#pragma once
// The stable hash of parameter, state, tag and layer names (32-bit FNV-1a), the same in every run and on every
// platform, so hashes may be kept in static constants. Animator::StringToHash is the public name of it.

#include <cstdint>
#include <string_view>

namespace engine {

constexpr int AnimatorHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace engine
