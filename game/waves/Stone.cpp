/*
 * Flies under a force of its own and reacts to the first "Player" contact only. OnStart caches the
 * parts that the physics callbacks use and schedules the removal by lifetime.
 */
#include "game/waves/Stone.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/waves/StaticFPSController.h"

namespace game {

void Stone::OnStart() {
    collider_ = GetComponent<engine::Collider>();
    body_ = GetComponent<engine::Rigidbody>();
    renderer_ = GetComponentInChildren<engine::MeshRenderer>(true);
    engine::Destroy(Object(), lifetime);
}

void Stone::OnPhysicsStep() {
    engine::Rigidbody* body = body_.Get();
    // Scene gravity would add to the stone's own, so a body that uses it is left alone.
    if (!body || body->isKinematic || body->useGravity) return;
    // Acceleration mode ignores mass: at -18, any stone gains 18 m/s downwards per second.
    body->AddForce(engine::Vec3(0.0f, gravity, 0.0f), engine::ForceMode::Acceleration);
}

void Stone::OnCollisionEnter(const engine::Collision& collision) {
    engine::SceneObject& other = collision.GetObject();
    if (hit_ || !other.CompareTag("Player")) return;
    hit_ = true;
    // The stone is hidden and stops colliding at once, but the object stays for a while so its
    // sound can play.
    if (engine::Collider* own = collider_.Get()) own->SetEnabled(false);
    if (auto* turret = other.GetComponentInParent<StaticFPSController>()) turret->ReceiveDamage(_damage);
    if (engine::MeshRenderer* mesh = renderer_.Get()) mesh->SetEnabled(false);
    if (stoneHit) stoneHit->Play();
    engine::Destroy(Object(), kRemoveAfterHit);
}

REFLECT_COMPONENT(Stone, FIELDS(stoneHit, gravity, lifetime), RULES(Above(lifetime, 0)));

}  // namespace game
