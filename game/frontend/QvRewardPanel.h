#pragma once
// QvRewardPanel: what a daily-calendar claim won. Shown for a day, it shows its own object and that day's reward
// display (`dayRewards[day - 1]`) and hides the Home character display; its close button shows the characters
// again (and hides the panel through its own SetActive call). A day without a display shows the panel alone and
// logs a warning.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class QvRewardPanel final : public engine::Component {
    SOAK_COMPONENT(QvRewardPanel)
public:
    /// The reward display of day d at index d - 1.
    std::vector<engine::Ref<engine::SceneObject>> dayRewards;
    engine::Ref<engine::SceneObject> playersHolder;

    void EnableRewardPanel(int day);
    void DisableRewardPanel();
};

}  // namespace game
