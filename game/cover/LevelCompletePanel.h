#pragma once
// LevelCompletePanel: the panel shown when a cover level is won. When it opens it shows the health display, stops the
// level music, plays its sound, unlocks the next level, pays `rewardCoins` into the wallet and shows the native
// overlay advert. The reward is paid once per level completion: opening the panel again for the same completion
// (without UIManager::LevelComplete in between) pays nothing.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class Button;
class SceneObject;
class UiParticleEffect;
}  // namespace engine

namespace game {

class LevelCompletePanel final : public engine::Component {
    SOAK_COMPONENT(LevelCompletePanel)
public:
    /// Carried for the scenes that set it; not used.
    int homeSceneIndex = 0;
    bool asyncSceneSwitch = false;
    engine::Ref<engine::Button> nextLevelButton;
    /// The loading overlay shown on the way Home.
    engine::Ref<engine::SceneObject> loading;
    engine::Ref<engine::AudioSource> levelCompleteSound;
    /// The level music, stopped when the panel opens.
    engine::Ref<engine::AudioSource> bgMusic;
    /// Carried for the scenes that set it; not used.
    engine::Ref<engine::SceneObject> rateUsDialogue;
    int maxLevelId = 12;
    /// Coins added to the wallet per completion. [>= 0]
    int rewardCoins = 50;
    /// Carried for the scenes that set it; not used.
    engine::Ref<engine::SceneObject> StreamingAnim;
    engine::Ref<engine::UiParticleEffect> coinParticleImage;
    engine::Ref<engine::SceneObject> healthUi;

    /// A new level completion: the next opening pays the reward again.
    void NewCompletion() { _rewardPaid = false; }
    bool RewardPaid() const { return _rewardPaid; }

    /// The reset sequence to the next level.
    void NextLevel();
    void Home();
    void RestartLevel();

protected:
    void OnEnable() override;

private:
    bool _rewardPaid = false;
};

}  // namespace game
