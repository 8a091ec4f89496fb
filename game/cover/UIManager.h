#pragma once
// UIManager: the cover scene's HUD. It turns the fire button's touch events into the current player's input flags,
// opens the pause, level-complete, level-failed and revive panels (each stops time while open), runs the in-level
// shop (the character is re-created on the spot when it closes) and changes scene by build index.
//
// Fire button and enemy deaths: while enabled it listens to EnemyCoverController::OnEnemyDeath. Every death tells
// the player the button was released; outside the story mode, if the button is still held, OnShootButtonBegin is
// called again 0.8 s (scaled) later so that holding the button keeps firing at the next target.
// StopAfterDeathEventInvoked clears the held flag and cancels every pending delayed call of the HUD (the re-press,
// and also a pending LoadDesiredScene).
//
// Ads and analytics are run-long services of the Boot scene; when they are absent (a cover scene loaded on its own)
// their calls are skipped with one log line.
//
// Singleton: the first HUD woken is `Instance` until it is destroyed.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/frontend/CoverShopLink.h"

namespace engine {
class Animator;
class Button;
class SceneObject;
class Toggle;
class Transform;
}  // namespace engine

namespace game {

class FadeImage;
class PlayerCoverController;

class UIManager final : public engine::Component {
    SOAK_COMPONENT(UIManager)
public:
    static inline engine::Ref<UIManager> Instance;
    /// Raised when the in-level shop closes (the character panel saves its choice on it); the front end's
    /// CoverShopLink event, so that the panels can listen without knowing the HUD.
    static inline engine::Event<>& OnShopClosed = CoverShopLink::OnShopClosed;

    engine::Ref<engine::SceneObject> pausePanel;
    engine::Ref<engine::SceneObject> levelCompletePanel;
    engine::Ref<engine::SceneObject> levelFailedPanel;
    /// Plain result images shown by customGameStartsResult.
    engine::Ref<engine::SceneObject> levelCompleteImageOnly;
    engine::Ref<engine::SceneObject> levelFailImageOnly;
    engine::Ref<engine::SceneObject> ReviveDialogue;
    /// The player's health display.
    engine::Ref<engine::SceneObject> HealthParent;
    engine::Ref<engine::Button> pauseBtn;
    /// Carried for the scenes that set it; not used.
    engine::Ref<engine::SceneObject> changeWeaponBtn;
    /// The water-colour button.
    engine::Ref<engine::SceneObject> changeColorBtn;
    /// Opens the in-level shop.
    engine::Ref<engine::SceneObject> shopButton;
    /// The character and weapon panels inside the shop.
    engine::Ref<engine::SceneObject> playerSelection;
    engine::Ref<engine::SceneObject> weaponSelection;
    /// Carried for the scenes that set it; not used.
    engine::Ref<engine::Transform> shopParentTransform;
    /// HUD parts hidden while the shop is open.
    std::vector<engine::Ref<engine::SceneObject>> disableObjectsOnShopOpen;
    /// The shop's tab bar.
    engine::Ref<engine::SceneObject> tabObject;
    /// The character tab of the tab bar.
    engine::Ref<engine::Toggle> playerSelectionToggle;
    /// Full-screen fade when the shop opens and closes.
    engine::Ref<FadeImage> fadeImage;
    /// First-time hint pointing at the shop button (hiding it again is up to the scene).
    engine::Ref<engine::SceneObject> shopTutorialHand;
    engine::Ref<engine::SceneObject> shopBlackImage;
    /// The shop is open (the player's weapon plays no shot sound meanwhile).
    bool isShopOpen = false;
    /// Preference key of the first-time shop hint (0 = not shown yet).
    std::string firstTimeShopOpenKey = "FirstTimeShopOpen";
    /// Carried for the scenes that set it; not used.
    engine::Ref<engine::Animator> EngLogoAnim;
    /// The fire button's touch-event object.
    engine::Ref<engine::SceneObject> shootEventTriggers;
    /// The fire button is held.
    bool isShootButtonPressed = false;
    /// Set at the first press; not read.
    bool IsGameplayStartedCalled = false;
    /// The shop's closing fade runs (arriving in cover then does not show the shop button).
    bool isShopClosing = false;

    bool IsShopOpen() const { return isShopOpen; }

    // ---- Called by code ----
    /// Quest step (Levels9), time stopped, the level-complete panel, analytics.
    void LevelComplete();
    /// Analytics, time stopped, the level-failed panel.
    void LevelFailed();
    /// UnPauseGame, then the complete and failed panels closed.
    void DisableAllPanels();
    /// Normal time, pause panel closed, native overlay hidden.
    void UnPauseGame();
    /// Nothing on level 1; the first-time hint once; then the shop button unless the closing fade runs.
    void ShowShopButton();
    void HideShopButton();
    /// The health display and the colour and pause buttons, which level 1 starts without; a level after it that
    /// starts in place ("Next") shows them again.
    void ShowLevelHud();
    void CloseCoverShop();
    /// Normal time, then the scene with that build index (asynchronously when `aSync`).
    void ChangeScene(int sceneIndex, bool aSync);
    /// The same, synchronously (the form scene buttons bind).
    void ChangeScene(int sceneIndex);

    // ---- Bound in the scene ----
    void OnShootButtonBegin();
    void OnShootBtnPressed();
    void OnShootButtonUp();
    void StopAfterDeathEventInvoked();
    void PauseGame();
    void OpenCoverShop();
    void SwitchToPlayerSelection();
    void SwitchToWeaponSelection();
    void ShowPlayerSelection();
    void HidePlayerSelection();
    void ShowWeaponSelection();
    void HideWeaponSelection();
    void ToggleGameObjects(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active);
    void EnableGameObjects(const std::vector<engine::Ref<engine::SceneObject>>& objects);
    void DisableGameObjects(const std::vector<engine::Ref<engine::SceneObject>>& objects);
    void ManageRevive();
    void ReviveMe();
    void NoReviveIsNeeded();
    /// A result image, then build index 1 three seconds later.
    void customGameStartsResult(bool result);
    void LoadDesiredScene();

    /// The re-press after an enemy death while the button is held.
    void ShootPressedWithDelay();

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    void SetLevelHudShown(bool shown);
    /// The current player when it can receive input.
    PlayerCoverController* InputPlayer() const;
    void StopTime();
    void NormalizeTime();
    void ShopOpenedMidway();
    void ShopClosedMidway();

    bool subscribedRepress_ = false;
};

}  // namespace game
