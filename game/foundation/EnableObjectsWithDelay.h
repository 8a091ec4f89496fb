#pragma once
// EnableObjectsWithDelay: a staggered entrance. Every enabling activates `objectsToEnable` one by one in order,
// waiting `delayBetweenEach` scaled seconds after each (the last included); empty slots are skipped without a
// wait. Nothing is deactivated again.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class EnableObjectsWithDelay final : public engine::Component {
    SOAK_COMPONENT(EnableObjectsWithDelay)
public:
    std::vector<engine::Ref<engine::SceneObject>> objectsToEnable;
    /// Scaled seconds after each activation. [>= 0]
    float delayBetweenEach = 0.2f;

protected:
    void OnEnable() override;

private:
    engine::Routine EnableInTurn();
};

}  // namespace game
