#pragma once
// VisionCone: the drawn field of view of a watching enemy, a fan from the object along its forward axis. Headless
// it keeps what would be drawn: the colour, the opening angle and whether it draws at all.
// HalveAngle and RestoreFullAngle set the angle from the configured `angle` (half of it, or all of it), never from
// the current one, so calling them every frame changes nothing after the first call.

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class VisionCone final : public Component {
    SOAK_COMPONENT(VisionCone)
public:
    /// The full opening angle, degrees. (0, 360]
    float angle = 40.0f;
    /// How far the cone reaches, units. [> 0]
    float range = 20.0f;
    /// Rays of the fan (drawing resolution).
    int rayCount = 30;
    Color color{0.0f, 1.0f, 0.0f, 0.5f};
    bool drawing = true;

    void SetColor(Color c) { color = c; }
    Color GetColor() const { return color; }
    /// The angle becomes half the configured one.
    void HalveAngle() { halved_ = true; }
    /// The angle becomes the configured one again.
    void RestoreFullAngle() { halved_ = false; }
    bool IsHalved() const { return halved_; }
    /// The opening angle drawn now, degrees.
    float CurrentAngle() const { return halved_ ? angle * 0.5f : angle; }
    void SetDrawing(bool on) { drawing = on; }
    bool IsDrawing() const { return drawing && IsActiveAndEnabled(); }

    // Bindable shortcuts.
    void EnableDrawing() { drawing = true; }
    void DisableDrawing() { drawing = false; }

private:
    bool halved_ = false;
};

}  // namespace engine
