#pragma once
// ObjectRotatebyTouch: a model on show (a shop preview) that the player turns by dragging over a touch area, and
// that turns slowly by itself otherwise.
//
// Every frame:
//  - A drag starts when the primary mouse button goes down, or the first touch begins, this frame while the UI
//    raycast at the pointer hits `TouchImage`. It ends when the button is released or the first touch ends.
//  - While dragging, with d = the pointer's movement since the last frame: local pitch = clamp(d.y x rotationSpeed
//    x frame time + present pitch (read as a signed angle in -180..180), -maxDownRotation, maxUpRotation); local yaw
//    = present yaw - d.x x rotationSpeed x frame time; roll kept.
//  - Otherwise it turns about its local vertical axis at `autoRotationSpeed` degrees per second.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace game {

class ObjectRotatebyTouch final : public engine::Component {
    SOAK_COMPONENT(ObjectRotatebyTouch)
public:
    /// Degrees per pixel of drag per second of frame time.
    float rotationSpeed = 5.0f;
    /// Highest pitch, degrees (tilting the model up). [>= 0]
    float maxUpRotation = 80.0f;
    /// Lowest pitch below level, degrees. [>= 0]
    float maxDownRotation = 10.0f;
    /// Degrees per second while not dragged.
    float autoRotationSpeed = 20.0f;
    /// Pointer position (screen pixels) at the last frame of the drag.
    engine::Vec3 lastMousePosition{0.0f};
    /// World rotation when it started.
    engine::Quat originalRotation = engine::math::Identity();
    /// A drag is going on.
    bool isRotating = false;
    /// The UI object a drag must start on; without one no drag starts.
    engine::Ref<engine::SceneObject> TouchImage;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    bool PointerOverTouchImage(engine::Vec2 pointer) const;
};

}  // namespace game
