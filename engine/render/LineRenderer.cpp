/*
 * Gives bounds-checked access to a line's points, whose vector is also the sole record of their
 * count. A bad index is logged, never clamped.
 */
#include "engine/render/LineRenderer.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"

namespace engine {

REFLECT_COMPONENT(LineRenderer, REFLECT_BASE(Renderer),
                  FIELDS(positions, useWorldSpace, loop, startWidth, endWidth, widthMultiplier, startColor, endColor));

void LineRenderer::SetPositionCount(int count) {
    // A negative count becomes 0 before the cast, since -1 as size_t would be enormous. Growing
    // from 2 to 4 keeps both points and appends two zero ones.
    positions.resize(static_cast<size_t>(count < 0 ? 0 : count), Vec3(0.0f));
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= PositionCount()) {
        Log::Warning("Line point {} is out of range on {} ({} points)", index, Object().Path(), PositionCount());
        return Vec3(0.0f);
    }
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPosition(int index, Vec3 position) {
    if (index < 0 || index >= PositionCount()) {
        Log::Warning("Line point {} is out of range on {} ({} points)", index, Object().Path(), PositionCount());
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

}  // namespace engine
