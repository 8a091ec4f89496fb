/*
 * Registers the trail's fields and its Clear operation for reflection, and ages, trims and extends
 * the ribbon on each late update.
 */
#include "engine/render/TrailRenderer.h"

#include <glm/geometric.hpp>

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

REFLECT_COMPONENT(TrailRenderer, REFLECT_BASE(Renderer),
                  FIELDS(emitting, time, startWidth, endWidth, widthMultiplier, startColor, endColor,
                         minVertexDistance),
                  OPERATIONS(Clear));

void TrailRenderer::Clear() {
    points_.clear();
    ++clears_;
}

void TrailRenderer::OnLateUpdate() {
    if (points_.empty() && !emitting) return;
    const float dt = Time::DeltaTime();
    // Ageing and trimming come before the emitting check, so the ribbon still shrinks after
    // emission stops, and before the push, so a new point starts at age 0.
    for (Point& p : points_) p.age += dt;
    std::erase_if(points_, [this](const Point& p) { return p.age > time; });
    if (!emitting) return;
    const Vec3 here = GetTransform().Position();
    if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance)
        points_.push_back({here, 0.0f});
}

}  // namespace engine
