#pragma once
// PausePanel: the pause panel. Opening it stops time; Continue resumes through the HUD.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class PausePanel final : public engine::Component {
    SOAK_COMPONENT(PausePanel)
public:
    /// Carried for the scenes that set it; not used.
    int homeSceneIndex = 0;
    bool asyncSceneSwitch = false;
    /// The loading overlay shown on the way Home.
    engine::Ref<engine::SceneObject> loading;

    void ContinueGame();
    void Home();
    void RestartLevel();

protected:
    void OnEnable() override;
};

}  // namespace game
