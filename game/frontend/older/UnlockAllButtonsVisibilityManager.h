#pragma once
// UnlockAllButtonsVisibilityManager: the scene's unlock-all-levels buttons, shown while "UnlockedAllLevels" does not
// read 1 and hidden once it does. One per scene (`Instance` is the last woken); it sorts the buttons when it starts
// and whenever the levels offer is bought.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class UnlockAllButtonsVisibilityManager final : public engine::Component {
    SOAK_COMPONENT(UnlockAllButtonsVisibilityManager)
public:
    static inline engine::Ref<UnlockAllButtonsVisibilityManager> Instance;

    std::vector<engine::Ref<engine::SceneObject>> unlockAllLevels;

    void ManageVisibility();

protected:
    void OnWake() override { Instance = SelfRef<UnlockAllButtonsVisibilityManager>(); }
    void OnStart() override { ManageVisibility(); }
};

}  // namespace game
