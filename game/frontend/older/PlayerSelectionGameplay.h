#pragma once
// PlayerSelectionGameplay: keeps only the chosen character ("SelectedPlayer", 0-based) in an older gameplay scene.
// Start: the chosen character is shown, every other character object is switched off at once and destroyed at the
// end of the frame, and the animator gets the chosen character's avatar. A stored index without a character is
// logged and character 0 is used.

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class PlayerSelectionGameplay final : public engine::Component {
    SOAK_COMPONENT(PlayerSelectionGameplay)
public:
    /// The character objects by 0-based index.
    std::vector<engine::Ref<engine::SceneObject>> players;
    engine::Ref<engine::Animator> animator;
    /// Avatar names by character index.
    std::vector<std::string> avatar;
    /// The character kept.
    int playerNo = 0;

protected:
    void OnStart() override;
};

}  // namespace game
