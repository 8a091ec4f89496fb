/*
 * Answers trigger entries by tag: anything but a bullet is ignored, and a bullet is swapped for a
 * blast placed at the target, not at the point of contact.
 */
#include "game/foundation/ObjectHit.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"

namespace game {

void ObjectHit::OnTriggerEnter(engine::Collider& other) {
    if (!other.Object().CompareTag(kBulletTag)) return;
    const engine::Transform* area = hitArea.Get();
    if (!area) area = &GetTransform();
    engine::Instantiate(hitBlast, area->Position(), area->Rotation());
    engine::Destroy(other.Object());
}

REFLECT_COMPONENT(ObjectHit, FIELDS(hitBlast, hitArea));

}  // namespace game
