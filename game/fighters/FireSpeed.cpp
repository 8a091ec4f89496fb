/*
 * Launches a projectile once and ends it by impact or by age. The start step sets the velocity and
 * books the timed removal; after that physics carries it, and the first trigger with a matching
 * tag spawns the effect and destroys the object.
 */
#include "game/fighters/FireSpeed.h"

#include <array>
#include <string_view>

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace game {

namespace {
/// Tags of the objects a projectile stops at.
constexpr std::array<std::string_view, 3> kImpactTags = {"PlayerDetection", "Enemy", "Companion"};

bool StopsProjectile(const engine::SceneObject& object) {
    for (std::string_view tag : kImpactTags)
        if (object.CompareTag(tag)) return true;
    return false;
}
}  // namespace

void FireSpeed::OnStart() {
    // Velocity is set only here, so changing fireSpeed or turning the object later does not alter
    // the flight.
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->SetVelocity(GetTransform().Forward() * fireSpeed);
    else
        engine::Log::Warning("FireSpeed on {}: no Rigidbody; the projectile does not move", Object().Path());
    // Booked even without a body, so a projectile that cannot move still goes away.
    if (lifetime > 0.0f) engine::Destroy(&Object(), lifetime);
}

void FireSpeed::OnTriggerEnter(engine::Collider& other) {
    // Several triggers may be entered in one step; the projectile stops at the first.
    if (hit_ || !StopsProjectile(other.Object())) return;
    // Set before the effect is spawned, so a further trigger spawns no second one.
    hit_ = true;
    if (hitVFX) {
        const engine::Transform& t = GetTransform();
        engine::Instantiate(hitVFX, t.Position(), t.Rotation());
    }
    engine::Destroy(&Object());
}

REFLECT_COMPONENT(FireSpeed, FIELDS(hitVFX, fireSpeed, lifetime), RULES(AtLeast(lifetime, 0)));

}  // namespace game
