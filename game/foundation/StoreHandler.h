#pragma once
// StoreHandler: a second set of balance labels of a menu, with its own coin grant (a reward button's "+N" text).
//
// `Instance` is the last handler woken. When it starts it listens to the coin-change event of the scene's
// StoreClickHandler (when one has woken by then) and shows the balance once; without that wallet it shows the
// balance only at start and after its own addCoins.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class AnimateText;

class StoreHandler final : public engine::Component {
    SOAK_COMPONENT(StoreHandler)
public:
    static inline engine::Ref<StoreHandler> Instance;

    /// Labels that show the balance in decimal.
    std::vector<engine::Ref<engine::Text>> coinsText;
    /// The floating "+N" text shown by addCoins. Optional.
    engine::Ref<AnimateText> coinsDonorText;

    /// Adds `numberOfCoins` coins, shows "+N", refreshes the labels, then flushes the store.
    void addCoins(int numberOfCoins);
    /// Writes the balance into every label; the argument is not used.
    void coinsChanged(int value);

protected:
    void OnWake() override;
    void OnStart() override;
};

}  // namespace game
