/*
 * Opens a door once, on the player's first entry, by starting tweens that run on after the handler
 * returns. A flag blocks further entries, and the trigger sphere is then removed because it has no
 * more use.
 */
#include "game/foundation/DoorOpener.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TransformTweens.h"

namespace game {

namespace {

// A missing door is skipped, so a door with a single leaf works with the other reference left
// empty.
void Slide(const engine::Ref<engine::SceneObject>& door, engine::Vec3 to, float duration, engine::Ease ease) {
    if (engine::SceneObject* d = door.Get()) engine::DoLocalMove(d->GetTransform(), to, duration).SetEase(ease);
}

}  // namespace

void DoorOpener::OnTriggerEnter(engine::Collider& other) {
    // The tag is read from the collider's own object, not from its parent.
    if (opened_ || !other.Object().CompareTag(kPlayerTag)) return;
    // Nothing here resets the flag, so disabling and enabling the component does not make the door
    // ready to open again.
    opened_ = true;
    if (isRotationDoor) {
        if (engine::SceneObject* door = doorToRotate.Get())
            engine::DoRotate(door->GetTransform(), doorRotation, doorRotateDuration).SetEase(rotationEase);
    } else {
        Slide(leftDoor, leftDoorPosition, doorOpenDuration, ease);
        Slide(rightDoor, rightDoorPosition, doorOpenDuration, ease);
    }
    // Only the collider goes; the component and its object stay.
    if (engine::SphereCollider* sphere = GetComponent<engine::SphereCollider>()) engine::Destroy(sphere);
}

REFLECT_COMPONENT(DoorOpener,
                  FIELDS(leftDoor, rightDoor, leftDoorPosition, rightDoorPosition, doorOpenDuration, ease, doorToRotate,
                         isRotationDoor, doorRotation, doorRotateDuration, rotationEase),
                  RULES(AtLeast(doorOpenDuration, 0), AtLeast(doorRotateDuration, 0)));

}  // namespace game
