#pragma once
// TrailRenderer: a ribbon left behind a moving object (projectiles). While `emitting`, each late update adds the
// object's world position to the ribbon once it has moved `minVertexDistance` from the last point; points older
// than `time` seconds (scaled time) drop off the tail. Clear() drops the ribbon drawn so far (counted for tests).
// The ribbon's width runs from startWidth at the head (the newest point) to endWidth at the tail, times
// widthMultiplier; its colour from startColor to endColor the same way. The window draws Points().

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class TrailRenderer final : public Renderer {
    SOAK_COMPONENT(TrailRenderer)
public:
    bool emitting = true;
    /// Seconds a point of the ribbon lives. [>= 0]
    float time = 0.5f;
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    /// Scales both widths. [>= 0]
    float widthMultiplier = 1.0f;
    Color startColor = Color::White;
    Color endColor = Color::White;
    /// World units the object moves before the ribbon takes a new point. [>= 0]
    float minVertexDistance = 0.1f;

    struct Point {
        Vec3 position{0.0f};
        float age = 0.0f;
    };
    /// The ribbon's points, oldest (the tail) first.
    const std::vector<Point>& Points() const { return points_; }

    void Clear();
    int ClearCount() const { return clears_; }

protected:
    void OnLateUpdate() override;
    void OnDisable() override { points_.clear(); }

private:
    std::vector<Point> points_;
    int clears_ = 0;
};

}  // namespace engine
