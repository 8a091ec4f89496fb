/*
 * Copies the unscaled local fields into a Box shape; the methods of Collider apply scale and pose
 * to it.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/content/Reflect.h"

namespace engine {

REFLECT_COMPONENT(BoxCollider, REFLECT_BASE(Collider), FIELDS(center, size));

ColliderShape BoxCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.center = center;
    s.size = size;
    return s;
}

}  // namespace engine
