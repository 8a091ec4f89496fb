/*
 * Both lookups start from the collider at call time, so they follow its current attachment and
 * give null when the hit holds no collider.
 */
#include "engine/physics/RaycastHit.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Rigidbody* RaycastHit::GetRigidbody() const {
    return collider ? collider->AttachedRigidbody() : nullptr;
}

Transform* RaycastHit::GetTransform() const {
    if (!collider) return nullptr;
    if (Rigidbody* body = collider->AttachedRigidbody()) return &body->GetTransform();
    return &collider->GetTransform();
}

}  // namespace engine
