#pragma once
// AddCoin: a coin that pops out of something (a broken object, a defeated enemy). When enabled it jumps up with an
// impulse of `speed` on its rigid body; 2 s later it adds `coinValue` to "TotalCoins" (no flush), leaves `particle`
// behind and removes itself.

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"

namespace game {

class AddCoin final : public engine::Component {
    SOAK_COMPONENT(AddCoin)
public:
    /// Carried for the scenes that set them; not used.
    engine::TemplateRef coinPrefab;
    engine::TemplateRef coinImage;
    /// Upward impulse, newton-seconds.
    float speed = 8.0f;
    /// Played where the coin vanishes. Optional.
    engine::TemplateRef particle;
    /// Coins it is worth.
    int coinValue = 1;

    void SetCoin(int coin) { coinValue = coin; }
    void SpawnCoinImage();

protected:
    void OnEnable() override;
};

}  // namespace game
