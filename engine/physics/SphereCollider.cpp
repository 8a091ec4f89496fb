/*
 * Hands out the sphere's fields unscaled, in a shape description whose other members keep the
 * defaults of ColliderShape.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/content/Reflect.h"

namespace engine {

REFLECT_COMPONENT(SphereCollider, REFLECT_BASE(Collider), FIELDS(center, radius));

ColliderShape SphereCollider::Shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.center = center;
    s.radius = radius;
    return s;
}

}  // namespace engine
