#pragma once
// LevelFailedPanel: the panel shown when a cover level is lost: it stops the level music, plays the fail sound and
// shows the native overlay advert; its buttons go Home or restart the level in place.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace game {

class LevelFailedPanel final : public engine::Component {
    SOAK_COMPONENT(LevelFailedPanel)
public:
    /// Carried for the scenes that set it; not used.
    int homeSceneIndex = 0;
    bool asyncSceneSwitch = false;
    /// The loading overlay shown on the way Home.
    engine::Ref<engine::SceneObject> loading;
    engine::Ref<engine::AudioSource> levelFail;
    /// The level music, stopped when the panel opens.
    engine::Ref<engine::AudioSource> bgMusic;

    void Home();
    void RestartLevel();

protected:
    void OnEnable() override;
};

}  // namespace game
