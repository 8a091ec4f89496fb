/*
 * Switches scene objects on and off for one won day and keeps no state of its own.
 */
#include "game/frontend/QvRewardPanel.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace game {

void QvRewardPanel::EnableRewardPanel(int day) {
    Object().SetActive(true);
    // The range is tested before the index is used: with three displays, day 3 reads index 2 and
    // day 4 is unknown. An unset entry counts as unknown too.
    const bool known = day >= 1 && day <= static_cast<int>(dayRewards.size()) && dayRewards[day - 1];
    if (known) {
        dayRewards[day - 1]->SetActive(true);
    } else {
        engine::Log::Warning("QvRewardPanel: no reward display for day {0}", day);
    }
    if (playersHolder) playersHolder->SetActive(false);
}

void QvRewardPanel::DisableRewardPanel() {
    if (playersHolder) playersHolder->SetActive(true);
}

REFLECT_COMPONENT(QvRewardPanel, FIELDS(dayRewards, playersHolder), OPERATIONS(EnableRewardPanel, DisableRewardPanel));

}  // namespace game
