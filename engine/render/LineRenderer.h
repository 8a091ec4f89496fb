#pragma once
// LineRenderer: a polyline through a list of points (the throw-preview arc). The point count follows the list;
// SetPositionCount grows it with zero points or cuts it.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer final : public Renderer {
    SOAK_COMPONENT(LineRenderer)
public:
    /// Points in world space, or in the object's local space when `useWorldSpace` is off.
    std::vector<Vec3> positions;
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    float widthMultiplier = 1.0f;
    Color startColor = Color::White;
    Color endColor = Color::White;

    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int count);
    /// A point out of range reads zero (logged) and is ignored on write (logged).
    Vec3 GetPosition(int index) const;
    void SetPosition(int index, Vec3 position);
    void SetPositions(const std::vector<Vec3>& points) { positions = points; }
};

}  // namespace engine
