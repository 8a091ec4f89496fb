/*
 * Runs a coin's short life on one timer: enabling pushes it upward and schedules SpawnCoinImage(),
 * which pays out and retires the object.
 */
#include "game/foundation/AddCoin.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/Coins.h"

namespace game {

namespace {

/// Seconds between the jump and the coin being counted.
constexpr float kCountAfter = 2.0f;

}  // namespace

void AddCoin::OnEnable() {
    if (auto* body = GetComponent<engine::Rigidbody>())
        body->AddForce(engine::Vec3{0.0f, speed, 0.0f}, engine::ForceMode::Impulse);
    else
        engine::Log::Warning("AddCoin on {}: no Rigidbody to make the coin jump", Object().Path());
    // Scheduled with or without a rigid body, so a coin that cannot jump still pays out.
    Invoke(&AddCoin::SpawnCoinImage, kCountAfter);
}

void AddCoin::SpawnCoinImage() {
    coins::Add(coinValue);
    engine::Transform& t = GetTransform();
    if (particle) engine::Instantiate(particle, t.Position(), t.Rotation());
    // Destruction waits for the end of the frame, so the components can still be reached below;
    // switching them off makes the coin invisible and untouchable for the rest of this frame.
    engine::Destroy(Object());
    if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

REFLECT_COMPONENT(AddCoin, FIELDS(coinPrefab, coinImage, speed, particle, coinValue), RULES(AtLeast(coinValue, 0)),
                  OPERATIONS(SetCoin, SpawnCoinImage));

}  // namespace game
