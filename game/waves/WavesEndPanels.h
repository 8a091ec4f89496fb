#pragma once
// The two end panels of a waves level. The win panel moves the saved level on (Next, Home) unless the finished level
// is the last one (`maxLevelId`), where it offers Play From Start instead, which saves level 1. Retry and Next reload
// "Waves", which loads the saved level afresh. Home goes to `homeSceneName` ("Home", the game's home scene).

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class SceneObject;
}  // namespace engine

namespace game {

class LevelManagerWaves;

class LevelCompletePanelWaves final : public engine::Component {
    SOAK_COMPONENT(LevelCompletePanelWaves)
public:
    engine::Ref<engine::AudioSource> musicSource;
    std::string homeSceneName = "Home";
    /// The id of the last waves level. [>= 1]
    int maxLevelId = 10;
    engine::Ref<engine::SceneObject> nextLevelButton;
    engine::Ref<engine::SceneObject> playFromStartButton;
    engine::Ref<engine::SceneObject> loading;
    engine::Ref<LevelManagerWaves> levelManager;

    void LevelProgress();
    void NextLevel();
    void RestartLevel();
    void Home();
    void PlayFromStart();

protected:
    void OnEnable() override;

private:
    bool OnLastLevel() const;
};

class LevelFailedPanelWaves final : public engine::Component {
    SOAK_COMPONENT(LevelFailedPanelWaves)
public:
    engine::Ref<engine::AudioSource> musicSource;
    std::string homeSceneName = "Home";
    engine::Ref<engine::SceneObject> loading;

    void RestartLevel();
    void Home();

protected:
    void OnEnable() override;
};

}  // namespace game
