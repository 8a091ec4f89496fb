#pragma once
// DotData: one dot of the level progress bar, showing one of three looks (empty, current target, target killed).
// Switching to the current target pops the dot (to 1.2 and back to 1, 0.2 s each, after a 0.2 s pause); switching
// to target killed pops it at once; the empty look does not pop. When it wakes it shows the empty look.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class DotData final : public engine::Component {
    SOAK_COMPONENT(DotData)
public:
    engine::Ref<engine::SceneObject> emptyDot;
    engine::Ref<engine::SceneObject> currentTargetDot;
    engine::Ref<engine::SceneObject> TargetKilledDot;

    /// Hides the three looks and shows `activeDot` (when set), with its pop.
    void SetActiveDot(engine::Ref<engine::SceneObject> activeDot);
    void SetToCurrentTarget();
    void SetToTargetKilled();

protected:
    void OnWake() override;
};

}  // namespace game
