/*
 * Resolves a contact's other side to its object and transform, preferring the rigid body's
 * transform over the collider's.
 */
#include "engine/physics/Collision.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

SceneObject& Collision::GetObject() const {
    return collider->Object();
}

Transform& Collision::GetTransform() const {
    return rigidbody ? rigidbody->GetTransform() : collider->GetTransform();
}

}  // namespace engine
