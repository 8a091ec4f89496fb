/*
 * Runs a coin from pick-up to replacement. The trigger handler pays out, hides the coin and may
 * schedule GenerateCoin, which creates the successor and then destroys this object. A picked coin
 * is hidden rather than destroyed, because the delayed step still needs its transform and recorded
 * scale.
 */
#include "game/foundation/CoinTrigger.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/foundation/Coins.h"
#include "game/foundation/SoundAndMusicController.h"

namespace game {

namespace {

/// Tag of the parent of the player's pick-up collider.
constexpr std::string_view kPlayerColliderTag = "PlayerCol";
/// Seconds the pick-up particles live.
constexpr float kParticlesLifetime = 2.5f;
/// Seconds the replacement coin takes to grow.
constexpr float kRegrowDuration = 0.3f;
/// Seconds between the replacement coin and the removal of this one.
constexpr float kRemoveAfterRegrow = 0.5f;

}  // namespace

void CoinTrigger::OnEnable() {
    _defaultScale = GetTransform().LocalScale();
    // Undoes the hiding done by a pick-up, so a coin that is enabled again can be collected again.
    SetPresent(true);
}

void CoinTrigger::OnUpdate() {
    if (hasRotation) GetTransform().Rotate(engine::Vec3{0.0f, speed * engine::Time::DeltaTime(), 0.0f});
}

// Switches the visible part and the trigger part together; a component the object lacks is
// skipped.
void CoinTrigger::SetPresent(bool present) {
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(present);
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(present);
}

void CoinTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::SceneObject* parent = other.Object().Parent();
    if (!parent || !parent->CompareTag(kPlayerColliderTag)) return;
    coins::Add(1);
    if (SoundAndMusicController::Instance) SoundAndMusicController::Instance->PlayCoinPickSound();
    SetPresent(false);
    if (coinParticles) {
        // The rotation is a fixed one, so the coin's current spin is not passed on to the
        // particles.
        if (engine::SceneObject* particles =
                engine::Instantiate(coinParticles, GetTransform().Position(), engine::Quat{1.0f, 0.0f, 0.0f, 0.0f}))
            engine::Destroy(particles, kParticlesLifetime);
    }
    // Without this flag the picked coin stays in the scene, hidden and with its box collider off.
    if (hasGenerateCoin) Invoke(&CoinTrigger::GenerateCoin, delay);
}

void CoinTrigger::GenerateCoin() {
    engine::Transform& t = GetTransform();
    if (engine::SceneObject* coin = engine::Instantiate(coinPrefab, t.Position(), t.Rotation())) {
        engine::Transform& coinTransform = coin->GetTransform();
        // Starts from zero so that the tween makes the coin grow. The target is this coin's
        // recorded scale, whatever scale the prefab has.
        coinTransform.SetLocalScale(engine::Vec3{0.0f});
        engine::DoScale(coinTransform, _defaultScale, kRegrowDuration).SetEase(engine::Ease::InBounce);
    }
    // Runs even when no replacement was created. With a delay of 5 s, the new coin appears at 5 s,
    // is full size at 5.3 s, and this one goes at 5.5 s.
    engine::Destroy(Object(), kRemoveAfterRegrow);
}

REFLECT_COMPONENT(CoinTrigger, FIELDS(hasRotation, speed, coinParticles, hasGenerateCoin, coinPrefab, delay),
                  RULES(AtLeast(delay, 0)), OPERATIONS(GenerateCoin));

}  // namespace game
