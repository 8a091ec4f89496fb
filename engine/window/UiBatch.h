#pragma once
// UiBatch: the UI's quads and triangles gathered into one vertex array and drawn in as few calls as the textures
// allow: a call is made when the texture changes (plain shapes have none: the software renderer fills untextured
// pixels faster), before the clip changes, and at Flush.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

class UiBatch {
public:
    /// Vertices from now on go through `transform` (identity: screen pixels; in the world: view times the pose).
    void SetTransform(const Mat4& transform);
    /// An untextured axis-aligned rectangle from `lo` to `hi`.
    void Rect(Vec2 lo, Vec2 hi, Color colour);
    void Triangle(Vec2 a, Vec2 b, Vec2 c, Color colour);
    /// A rectangle showing `texture` (0: none) from `uvLo` (at `lo`) to `uvHi` (at `hi`).
    void Textured(Vec2 lo, Vec2 hi, Color colour, unsigned texture, Vec2 uvLo, Vec2 uvHi);
    /// Draws what was gathered (with the current GL projection and an identity model-view).
    void Flush();

private:
    void Use(unsigned texture);
    void Vertex(Vec2 p, Vec2 uv, const std::array<std::uint8_t, 4>& rgba);

    Mat4 transform_{1.0f};
    bool identity_ = true;
    unsigned texture_ = 0;
    std::vector<Vec3> positions_;
    std::vector<Vec2> uvs_;
    std::vector<std::uint8_t> colours_;
};

}  // namespace engine
