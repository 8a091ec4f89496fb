#pragma once
// GameplayUIManagerWaves: the HUD of the waves mode: kill counts, the end panels (shown 4 s after the level's end,
// the win also raising the chest level at once and showing the chest reward with its panel), pause, the gun store's
// buttons and the gun toggles, and scene changes behind the loading screen.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class SceneObject;
class Text;
class Toggle;
}  // namespace engine

namespace game {

class FadeUIImage;

class GameplayUIManagerWaves final : public engine::Component {
    SOAK_COMPONENT(GameplayUIManagerWaves)
public:
    /// Seconds before the store button takes taps again after the store closes.
    static constexpr float kStoreButtonDelay = 2.0f;

    static inline engine::Ref<GameplayUIManagerWaves> Instance;

    engine::Ref<engine::SceneObject> levelCompletePanel;
    engine::Ref<engine::SceneObject> levelFailedPanel;
    engine::Ref<engine::SceneObject> pausePanel;
    engine::Ref<engine::SceneObject> loading;
    engine::Ref<FadeUIImage> fadeUi;
    engine::Ref<engine::Text> killCountText;
    engine::Ref<engine::Text> killCountTextBoss;
    engine::Ref<engine::Button> storeBtn;
    engine::Ref<engine::SceneObject> storePanel;
    engine::Ref<engine::SceneObject> closeBtn;
    engine::Ref<engine::SceneObject> changeBulletColor;
    std::vector<engine::Ref<engine::SceneObject>> watchVideoBtns;
    std::vector<engine::Ref<engine::SceneObject>> buttonsToHide;
    /// One per turret gun, by gun index.
    std::vector<engine::Ref<engine::Toggle>> gunToogleImages;

    void ManageGunUIToggleImages();
    void EnableLevelCompletePanel(float delay);
    void EnableLevelFailedPanel(float delay);
    void HideAllBtns();
    void BtnsToHideBtnsStatus(bool status);
    void WatchVideoBtnsStatus(bool status);
    void EnablePausePanel();
    void DisablePausePanel();
    void SwitchScene(const std::string& sceneName);
    void SwitchSceneHome() { SwitchScene("Home"); }
    void EnableStoreBtn();
    void LittleDelay();

protected:
    void OnWake() override;
    void OnStart() override { ManageGunUIToggleImages(); }

private:
    engine::Routine ShowPanelAfter(engine::Ref<engine::SceneObject> panel, float delay, bool chestReward);
};

}  // namespace game
