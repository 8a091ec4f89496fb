/*
 * Each frame reads one pointer, updates the drag state from press and release, then turns the
 * model either by the pointer's movement or by its own spin. isRotating and lastMousePosition
 * carry the drag from frame to frame, so the press must be handled before the movement is
 * measured.
 */
#include "game/foundation/ObjectRotatebyTouch.h"

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"

namespace game {

namespace {

/// The first finger's position when one is down, else the mouse's.
engine::Vec2 PointerPosition() {
    return engine::Input::TouchCount() > 0 ? engine::Input::GetTouch(0).position : engine::Input::MousePosition();
}

bool FirstTouchIn(engine::TouchPhase phase) {
    return engine::Input::TouchCount() > 0 && engine::Input::GetTouch(0).phase == phase;
}

}  // namespace

void ObjectRotatebyTouch::OnStart() {
    originalRotation = GetTransform().Rotation();
}

bool ObjectRotatebyTouch::PointerOverTouchImage(engine::Vec2 pointer) const {
    const engine::SceneObject* target = TouchImage.Get();
    if (!target) return false;
    // A hit anywhere in the list counts, not just the first, so other UI over the touch area does
    // not block a drag.
    for (const engine::RaycastResult& hit : engine::EventSystem::Current().RaycastAll(pointer))
        if (hit.object.Get() == target) return true;
    return false;
}

void ObjectRotatebyTouch::OnUpdate() {
    const engine::Vec2 pointer = PointerPosition();
    if ((engine::Input::GetMouseButtonDown(0) || FirstTouchIn(engine::TouchPhase::Began)) &&
        PointerOverTouchImage(pointer)) {
        isRotating = true;
        // Starting from the press position makes the first movement zero, so the model does not
        // jump by the distance from the last drag.
        lastMousePosition = engine::Vec3(pointer, 0.0f);
    }
    if (engine::Input::GetMouseButtonUp(0) || FirstTouchIn(engine::TouchPhase::Ended)) isRotating = false;

    engine::Transform& t = GetTransform();
    const float dt = engine::Time::DeltaTime();
    if (isRotating) {
        const engine::Vec3 position(pointer, 0.0f);
        const engine::Vec3 d = position - lastMousePosition;
        lastMousePosition = position;
        const engine::Vec3 angles = t.LocalEulerAngles();
        // Wrapping comes before the clamp: an angle of 350 is read as -10, where unwrapped it
        // would be cut to maxUpRotation. With rotationSpeed 5, a 0.02 s frame and d.y = 20, the
        // pitch rises by 2 degrees.
        const float pitch = engine::math::Clamp(d.y * rotationSpeed * dt + engine::math::WrapAngle180(angles.x),
                                                -maxDownRotation, maxUpRotation);
        const float yaw = angles.y - d.x * rotationSpeed * dt;
        t.SetLocalEulerAngles({pitch, yaw, angles.z});
    } else {
        t.Rotate(engine::math::Up(), autoRotationSpeed * dt);
    }
}

REFLECT_COMPONENT(ObjectRotatebyTouch,
                  FIELDS(rotationSpeed, maxUpRotation, maxDownRotation, autoRotationSpeed, lastMousePosition,
                         originalRotation, isRotating, TouchImage),
                  RULES(AtLeast(maxUpRotation, 0), AtLeast(maxDownRotation, 0)));

}  // namespace game
