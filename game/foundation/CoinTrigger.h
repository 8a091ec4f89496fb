#pragma once
// CoinTrigger: a coin of a level, picked up by the player's collider. It may spin about its vertical axis and, once
// picked, may come back: a fresh coin pops up in its place after `delay` seconds.
//
// Pick-up: a collider entering the trigger counts only when its object has a parent tagged "PlayerCol". The coin
// adds 1 to "TotalCoins" (no flush), plays the coin sound, hides its renderer and switches its collider off (so it
// cannot be picked twice), and plays `coinParticles` for 2.5 s.

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class CoinTrigger final : public engine::Component {
    SOAK_COMPONENT(CoinTrigger)
public:
    bool hasRotation = false;
    /// Degrees per second about the vertical axis.
    float speed = 0.0f;
    /// Particles played where the coin was picked. Optional.
    engine::TemplateRef coinParticles;
    /// A replacement coin pops up `delay` seconds after the pick-up.
    bool hasGenerateCoin = false;
    engine::TemplateRef coinPrefab;
    /// Seconds before the replacement coin. [>= 0]
    float delay = 5.0f;
    /// The local scale when enabled; the replacement grows to it.
    engine::Vec3 _defaultScale{1.0f};

    void OnTriggerEnter(engine::Collider& other) override;
    /// Creates the replacement coin, grows it from nothing, and removes this coin 0.5 s later.
    void GenerateCoin();

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void SetPresent(bool present);
};

}  // namespace game
