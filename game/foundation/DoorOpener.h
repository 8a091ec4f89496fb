#pragma once
// DoorOpener: a trigger sphere at a door that opens it when the player walks in, once.
//
// When a collider on an object tagged "Player" enters: a rotation door (`isRotationDoor`) turns `doorToRotate` to the
// world rotation `doorRotation` over `doorRotateDuration`; any other door slides `leftDoor` and `rightDoor` to their
// local positions over `doorOpenDuration`. Then the sphere collider on this object is destroyed. A second entry in
// the same physics step (before the destruction takes effect) is ignored too, so the doors move once.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Ease.h"

namespace game {

class DoorOpener final : public engine::Component {
    SOAK_COMPONENT(DoorOpener)
public:
    static constexpr const char* kPlayerTag = "Player";

    engine::Ref<engine::SceneObject> leftDoor;
    engine::Ref<engine::SceneObject> rightDoor;
    /// Local positions of the open doors.
    engine::Vec3 leftDoorPosition{0.0f};
    engine::Vec3 rightDoorPosition{0.0f};
    /// Seconds of the slide. [>= 0]
    float doorOpenDuration = 1.5f;
    engine::Ease ease = engine::Ease::InOutSine;
    engine::Ref<engine::SceneObject> doorToRotate;
    bool isRotationDoor = false;
    /// World Euler angles of the open rotation door, degrees.
    engine::Vec3 doorRotation{0.0f};
    /// Seconds of the swing. [>= 0]
    float doorRotateDuration = 1.5f;
    engine::Ease rotationEase = engine::Ease::InOutSine;

    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool opened_ = false;
};

}  // namespace game
