#pragma once
// DelayedActivation: shows a list of objects one after another. Each time it is enabled (or only the first time,
// when `shouldEnableEveryTime` is false) it hides every listed object, waits `activationDelay`, then shows them in
// list order `delayBetweenActivation` apart, in scaled time. Empty entries are skipped.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class DelayedActivation final : public engine::Component {
    SOAK_COMPONENT(DelayedActivation)
public:
    std::vector<engine::Ref<engine::SceneObject>> objectsToActivate;
    /// Seconds between two objects. [>= 0]
    float delayBetweenActivation = 0.2f;
    /// Seconds before the first. [>= 0]
    float activationDelay = 0.5f;
    bool shouldEnableEveryTime = true;
    bool firstActivation = true;

protected:
    void OnEnable() override;

private:
    engine::Routine ActivateInTurn();
};

}  // namespace game
