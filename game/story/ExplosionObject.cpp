/*
 * Turns hits into lost health and, at zero, into a delayed explosion. Collisions and Hit both lead
 * to HealthDamage, which schedules Explode; that smashes nearby props, pushes bodies and reports
 * one break.
 */
#include "game/story/ExplosionObject.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Image.h"
#include "game/cover/BreakableBullet.h"
#include "game/story/BreakableController.h"
#include "game/story/DestructibleObject.h"

namespace game {

void ExplosionObject::OnStart() {
    _isExplode = false;
}

float ExplosionObject::Health() const {
    // The bar is the authority when there is one; `fill_` is read only without it.
    return health ? health->FillAmount() : fill_;
}

void ExplosionObject::HealthDamage(engine::Vec3 /*position*/) {
    const float left = Health() - kDamagePerHit;
    fill_ = left;
    if (health) health->SetFillAmount(std::max(left, 0.0f));
    // From a full bar the hits leave 0.75, 0.5, 0.25 and 0, so the fourth schedules the explosion.
    // Later hits may schedule it again, which the `_isExplode` guard absorbs.
    if (left <= 0.0f) Invoke(&ExplosionObject::Explode, kExplodeDelay);
}

void ExplosionObject::OnCollisionEnter(const engine::Collision& collision) {
    if (collision.GetObject().GetComponent<BreakableBullet>()) HealthDamage(engine::Vec3(0.0f));
}

void ExplosionObject::Explode() {
    if (_isExplode) return;
    _isExplode = true;
    const engine::Vec3 centre = GetTransform().Position();
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, radius)) {
        if (!collider) continue;
        if (auto* prop = collider->Object().GetComponent<DestructibleObject>()) prop->EnableDestroyedObject();
    }
    // The sphere is queried again because the first loop spawned broken versions and destroyed
    // props, so its list may no longer match the scene.
    for (engine::Collider* collider : engine::Physics::OverlapSphere(centre, radius)) {
        if (engine::Rigidbody* body = collider ? collider->AttachedRigidbody() : nullptr)
            body->AddExplosionForce(force, centre, radius, 0.0f);
    }
    // One break is counted per explosion, however many props it smashed.
    if (BreakableController* breaks = BreakableController::Instance.Get())
        breaks->BreakableCount();
    else
        engine::Log::Error("ExplosionObject on {}: no BreakableController counts the break", Object().Path());
    engine::Destroy(Object());
}

REFLECT_COMPONENT(ExplosionObject, FIELDS(radius, force, health), RULES(Above(radius, 0.0f), AtLeast(force, 0.0f)),
                  OPERATIONS(Hit, Explode));

}  // namespace game
