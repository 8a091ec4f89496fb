#pragma once
// RateUsDialogue: the rate-us dialog of an end panel. When enabled it becomes `Instance` (the last enabled wins; never
// cleared) and shows `rateDialogue`.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class RateUsDialogue final : public engine::Component {
    SOAK_COMPONENT(RateUsDialogue)
public:
    static inline engine::Ref<RateUsDialogue> Instance;

    engine::Ref<engine::SceneObject> rateDialogue;

    void RateUs();
    void LikeIt();
    void DoNotLikeIt();

protected:
    void OnEnable() override;
};

}  // namespace game
