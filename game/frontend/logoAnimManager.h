#pragma once
// logoAnimManager: plays the Home logo's animation forwards or backwards through the animator bool "IsReversed"
// (bound to animation events or buttons). The animator is the one on its own object, taken when enabled.

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class logoAnimManager final : public engine::Component {
    SOAK_COMPONENT(logoAnimManager)
public:
    void ReverseAnimation();
    void NormalAnimation();

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::Animator> animator;
};

}  // namespace game
