/*
 * Hands on the capsule's local fields as they are; a bad direction or a short height is dealt with
 * when the shape is scaled.
 */
#include "engine/physics/CapsuleCollider.h"

#include "engine/content/Reflect.h"

namespace engine {

REFLECT_COMPONENT(CapsuleCollider, REFLECT_BASE(Collider), FIELDS(center, radius, height, direction));

ColliderShape CapsuleCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center;
    s.radius = radius;
    s.height = height;
    s.direction = direction;
    return s;
}

}  // namespace engine
