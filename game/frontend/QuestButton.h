#pragma once
// QuestButton: the Home buttons that open and close the quest panel. Opening shows the panel first (its
// QuestGiver rebuilds as it is shown) and then raises the hub's quest-init event for any other listener.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class QuestButton final : public engine::Component {
    SOAK_COMPONENT(QuestButton)
public:
    engine::Ref<engine::SceneObject> questPanel;

    /// Click sound, then opens the panel.
    void QuestBtn();
    /// Opens the panel without a sound.
    void QuestBtnCanvas();
    void QuestDisableCanvas();
};

}  // namespace game
