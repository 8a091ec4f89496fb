#pragma once
// TweenPlayOnEnable: restarts tween animations placed in content from their beginning every time it is enabled.
// With no list set it takes every TweenAnimation on its object when first enabled.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenAnimation.h"

namespace game {

class TweenPlayOnEnable final : public engine::Component {
    SOAK_COMPONENT(TweenPlayOnEnable)
public:
    std::vector<engine::Ref<engine::TweenAnimation>> animations;

protected:
    void OnEnable() override;
};

}  // namespace game
