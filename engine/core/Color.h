#pragma once
// Color: linear RGBA, each channel nominally in [0, 1] (values outside are kept: HDR tints, over-bright flashes).

#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    friend bool operator==(const Color&, const Color&) = default;

    /// Channel-wise blend from `from` to `to`; t clamped to [0, 1].
    static Color Lerp(Color from, Color to, float t) {
        const float k = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {from.r + (to.r - from.r) * k, from.g + (to.g - from.g) * k, from.b + (to.b - from.b) * k,
                from.a + (to.a - from.a) * k};
    }

    /// This colour with its alpha replaced.
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    /// From 8-bit channels (0..255 maps to 0..1).
    static Color FromRgba32(std::uint8_t r8, std::uint8_t g8, std::uint8_t b8, std::uint8_t a8 = 255) {
        return {static_cast<float>(r8) / 255.0f, static_cast<float>(g8) / 255.0f, static_cast<float>(b8) / 255.0f,
                static_cast<float>(a8) / 255.0f};
    }

    /// Parses "#RRGGBB" or "#RRGGBBAA" (hex digits in either case; alpha 255 when absent). Anything else gives
    /// nullopt; the caller names the field in its warning and picks the default.
    static std::optional<Color> FromHex(std::string_view text) {
        if (text.empty() || text.front() != '#') return std::nullopt;
        text.remove_prefix(1);
        if (text.size() != 6 && text.size() != 8) return std::nullopt;
        std::uint8_t channels[4] = {0, 0, 0, 255};
        for (std::size_t i = 0; i < text.size(); i += 2) {
            const int hi = HexDigit(text[i]);
            const int lo = HexDigit(text[i + 1]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[i / 2] = static_cast<std::uint8_t>(hi * 16 + lo);
        }
        return FromRgba32(channels[0], channels[1], channels[2], channels[3]);
    }

    static const Color White;
    static const Color Black;
    static const Color Red;
    static const Color Green;
    static const Color Blue;
    /// Warm yellow (1, 0.92, 0.016), not pure (1, 1, 0).
    static const Color Yellow;
    /// Mid grey (0.5, 0.5, 0.5).
    static const Color Gray;
    /// Transparent black.
    static const Color Clear;

private:
    static int HexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }
};

inline constexpr Color Color::White{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::Black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::Green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::Blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::Yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::Gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::Clear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
