#pragma once
// GetCoinsInfo: a balance label that polls "TotalCoins" every frame and rewrites its text only when the balance
// differs from the last one it showed. `currentCoins` starts at the largest int, so the first frame always writes.

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class GetCoinsInfo final : public engine::Component {
    SOAK_COMPONENT(GetCoinsInfo)
public:
    /// The balance the label shows.
    int currentCoins = std::numeric_limits<int>::max();
    /// The label; the Text on this object when not set.
    engine::Ref<engine::Text> coinsText;
    /// The balance read this frame.
    int coinPref = 0;

protected:
    void OnWake() override;
    void OnUpdate() override;
};

}  // namespace game
