#pragma once
// CoinsValueSetter: the price label of a purchase confirmation popup.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class CoinsValueSetter final : public engine::Component {
    SOAK_COMPONENT(CoinsValueSetter)
public:
    engine::Ref<engine::Text> coinsText;

    /// Shows the price in decimal.
    void SetCoinsValue(int coinsValue);
};

}  // namespace game
