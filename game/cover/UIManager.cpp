/*
 * Connects a cover scene's buttons and panels to the player, the time scale, the shop and scene
 * loading. Fire-button calls just raise flags on the current player, and are dropped when that
 * player takes no input. Opening a result, pause or revive panel stops time, and closing or
 * leaving goes through NormalizeTime. The shop works in two halves: an immediate part, then a
 * midway part handed to the fade as a callback. Enemy deaths arrive as events while the component
 * is enabled and end, or later repeat, a held shot.
 */
#include "game/cover/UIManager.h"

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/ads/AdmobManager.h"
#include "game/ads/AnalyticsManager.h"
#include "game/cover/CoverHandler.h"
#include "game/cover/EnemyCoverController.h"
#include "game/cover/LevelCompletePanel.h"
#include "game/cover/LevelManager.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerManager.h"
#include "game/cover/PlayerStats.h"
#include "game/cover/TimeManager.h"
#include "game/foundation/FadeImage.h"
#include "game/foundation/GameSettings.h"
#include "game/frontend/GameModeSelector.h"

namespace game {

namespace {
/// Scaled seconds between an enemy's death and the re-press of a held fire button.
constexpr float kRepressSeconds = 0.8f;
/// Scaled seconds a result image of customGameStartsResult shows before the scene changes.
constexpr float kResultSeconds = 3.0f;
/// Build index loaded after customGameStartsResult.
constexpr int kResultSceneIndex = 1;

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    // Lets scene references stay unassigned: an empty one is skipped without a log line.
    if (object) object->SetActive(active);
}

/// The scene's time control, or null (time is then set directly).
TimeManager* SceneTimeManager() {
    Managers* managers = Managers::Find();
    return managers ? managers->timeManager.Get() : nullptr;
}

/// The run-long ads service, or null with a log line naming what is skipped.
AdmobManager* Ads(const char* what) {
    if (AdmobManager::Instance) return AdmobManager::Instance.Get();
    engine::Log::Info("UIManager: no ads service in this run; {} skipped", what);
    return nullptr;
}
}  // namespace

void UIManager::OnWake() {
    // The first HUD to wake keeps the slot; a later one takes it only if the reference tests empty
    // by then.
    if (!Instance) Instance = SelfRef<UIManager>();
    // The shop panels' close buttons reach the HUD of the scene through the link.
    CoverShopLink::closeShop = [] {
        // Reads the static Instance when called instead of capturing this, so the link is not tied
        // to the HUD that installed it.
        if (Instance) Instance->CloseCoverShop();
    };
}

void UIManager::OnEnable() {
    // An enemy's death ends the current shot through the same handler as releasing the button.
    EnemyCoverController::OnEnemyDeath.Add(this, &UIManager::OnShootButtonUp);
    // The mode is read once and the result stored, so OnDisable removes exactly what was added
    // here even if the selected mode has changed since.
    subscribedRepress_ = GameModeSelector::selectedMode != GameModes::StoryMode;
    if (subscribedRepress_) EnemyCoverController::OnEnemyDeath.Add(this, &UIManager::ShootPressedWithDelay);
}

void UIManager::OnDisable() {
    EnemyCoverController::OnEnemyDeath.Remove(this, &UIManager::OnShootButtonUp);
    if (subscribedRepress_) EnemyCoverController::OnEnemyDeath.Remove(this, &UIManager::ShootPressedWithDelay);
    subscribedRepress_ = false;
}

void UIManager::OnStart() {
    // Other levels keep the HUD as the scene has it. On level 1 it stays hidden until ShowLevelHud
    // is called.
    if (GameSettings::SelectedLevelId() != 1) return;
    SetLevelHudShown(false);
    HideShopButton();
}

void UIManager::ShowLevelHud() {
    SetLevelHudShown(true);
}

void UIManager::SetLevelHudShown(bool shown) {
    SetActive(HealthParent, shown);
    SetActive(changeColorBtn, shown);
    if (pauseBtn) pauseBtn->Object().SetActive(shown);
}

PlayerCoverController* UIManager::InputPlayer() const {
    Managers* managers = Managers::Find();
    if (!managers || !managers->playerManager) return nullptr;
    PlayerCoverController* player = managers->playerManager->CurrentPlayerScript();
    // A player with input switched off counts as no player, so a press at that moment is lost
    // rather than kept for later.
    return player && player->canReceiveInput ? player : nullptr;
}

void UIManager::StopTime() {
    if (TimeManager* time = SceneTimeManager()) {
        time->StopTime();
    } else {
        // The fixed step stays as it is, matching TimeManager::StopTime.
        engine::Time::SetTimeScale(0.0f);
    }
}

void UIManager::NormalizeTime() {
    if (TimeManager* time = SceneTimeManager()) {
        time->NormalizeTime();
    } else {
        // Both values are restored because SlowDown changes both; the scale alone would leave a
        // shortened physics step.
        engine::Time::SetTimeScale(1.0f);
        engine::Time::SetFixedDeltaTime(TimeManager::kNormalFixedStep);
    }
}

// ---- Fire button ----

void UIManager::OnShootButtonBegin() {
    // Set even when no player accepts input, since it tracks the button. OnShootButtonUp does not
    // clear it: deaths call that too, and clearing it there could stop the re-press of a held
    // button.
    isShootButtonPressed = true;
    IsGameplayStartedCalled = true;
    if (PlayerCoverController* player = InputPlayer()) player->shootBegin = true;
}

void UIManager::OnShootBtnPressed() {
    if (PlayerCoverController* player = InputPlayer()) player->shootPressed = true;
}

void UIManager::OnShootButtonUp() {
    if (PlayerCoverController* player = InputPlayer()) player->shootEnded = true;
}

void UIManager::StopAfterDeathEventInvoked() {
    isShootButtonPressed = false;
    // Drops a re-press still waiting out its delay; otherwise the player could start shooting
    // again after the flag was cleared.
    CancelInvoke();
}

void UIManager::ShootPressedWithDelay() {
    // The flag is tested at the moment of death, not when the delay ends. Stopping a re-press
    // already scheduled is therefore up to StopAfterDeathEventInvoked.
    if (isShootButtonPressed) Invoke(&UIManager::OnShootButtonBegin, kRepressSeconds);
}

// ---- Results and pause ----

void UIManager::LevelComplete() {
    GameSettings::UpdateQuestAmount(GoalType::Levels9);
    StopTime();
    if (levelCompletePanel) {
        // Called before the panel is activated, so the new completion is registered ahead of
        // anything the panel does on becoming active.
        if (auto* panel = levelCompletePanel->GetComponent<LevelCompletePanel>()) panel->NewCompletion();
        levelCompletePanel->SetActive(true);
    }
    if (AnalyticsManager::Instance) {
        AnalyticsManager::Instance->TrackAnalytics_LevelCompletes();
    } else {
        engine::Log::Info("UIManager: no analytics service in this run; level completion not tracked");
    }
}

void UIManager::LevelFailed() {
    if (AnalyticsManager::Instance) {
        AnalyticsManager::Instance->TrackAnalytics_LevelFails();
    } else {
        engine::Log::Info("UIManager: no analytics service in this run; level failure not tracked");
    }
    engine::Log::Info("levelfail--");
    StopTime();
    SetActive(levelFailedPanel, true);
}

void UIManager::PauseGame() {
    // Pausing does not depend on the ads service: without it a line is logged, and time still
    // stops and the panel still opens.
    if (AdmobManager* ads = Ads("pause interstitial and native overlay")) {
        ads->ShowAdmobInterstitialAd();
        ads->ShowNativeOverlayAd();
    }
    StopTime();
    SetActive(pausePanel, true);
}

void UIManager::UnPauseGame() {
    // DisableAllPanels also runs this when nothing is paused, so it has to work with the panel
    // already closed.
    NormalizeTime();
    SetActive(pausePanel, false);
    // Tests the instance directly instead of calling Ads, so resuming without the service logs
    // nothing.
    if (AdmobManager::Instance) AdmobManager::Instance->HideNativeOverlayAd();
}

void UIManager::DisableAllPanels() {
    UnPauseGame();
    SetActive(levelCompletePanel, false);
    SetActive(levelFailedPanel, false);
}

void UIManager::ManageRevive() {
    SetActive(ReviveDialogue, true);
    StopTime();
}

void UIManager::ReviveMe() {
    NormalizeTime();
    Managers* managers = Managers::Find();
    // Asks the manager directly, because InputPlayer would turn away a player whose input is off.
    PlayerCoverController* player =
        managers && managers->playerManager ? managers->playerManager->CurrentPlayerScript() : nullptr;
    if (PlayerStats* stats = player ? player->GetPlayerStats() : nullptr) {
        stats->GiftFullHealth();
    } else {
        engine::Log::Warning("UIManager on {}: no current player to revive", Object().Path());
    }
    SetActive(ReviveDialogue, false);
    engine::Log::Info("reviveMeee");
    // Repeats the first call. It sets fixed values instead of scaling the current ones, so running
    // it twice gives the same result.
    NormalizeTime();
}

// Does nothing, but is registered as an operation below, so its name must stay for scene data that
// binds it.
void UIManager::NoReviveIsNeeded() {}

// ---- Shop ----

void UIManager::ShowShopButton() {
    if (GameSettings::SelectedLevelId() == 1) return;
    // The stored value defaults to 0, meaning the tutorial was not shown yet. It is set to 1
    // before the hand and dark image appear, so later calls skip them.
    if (engine::Prefs::GetInt(firstTimeShopOpenKey, 0) == 0) {
        engine::Prefs::SetInt(firstTimeShopOpenKey, 1);
        SetActive(shopBlackImage, true);
        SetActive(shopTutorialHand, true);
    }
    // While the shop is closing the button stays hidden; ShopClosedMidway clears the flag and
    // calls this method again.
    if (!isShopClosing) SetActive(shopButton, true);
}

void UIManager::HideShopButton() {
    SetActive(shopButton, false);
}

void UIManager::OpenCoverShop() {
    isShopOpen = true;
    DisableGameObjects(disableObjectsOnShopOpen);
    HideShopButton();
    if (!fadeImage) {
        engine::Log::Warning("UIManager on {}: no fadeImage; the shop opens without its fade", Object().Path());
        // The fade would have called this step, so it is run directly; without it the selection
        // panels would not open.
        ShopOpenedMidway();
        return;
    }
    // The callback holds a Ref, not this, and tests it when it runs, because the HUD may be gone
    // by the time the fade is halfway.
    engine::Ref<UIManager> self = SelfRef<UIManager>();
    fadeImage->FadeInOut(
        [self] {
            if (self) self->ShopOpenedMidway();
        },
        nullptr);
}

void UIManager::ShopOpenedMidway() {
    SetActive(weaponSelection, false);
    SetActive(playerSelection, true);
    SetActive(tabObject, true);
    // Brings the toggle in line with the panel just shown without firing its change callback.
    if (playerSelectionToggle) playerSelectionToggle->SetIsOnWithoutNotify(true);
}

void UIManager::CloseCoverShop() {
    // Raised before the player is re-created, so listeners still run with the old character in
    // place.
    OnShopClosed.Raise();
    isShopOpen = false;
    isShopClosing = true;
    Managers* managers = Managers::Find();
    PlayerManager* playerManager = managers ? managers->playerManager.Get() : nullptr;
    if (playerManager) {
        PlayerCoverController* before = playerManager->CurrentPlayerScript();
        // The pose is copied by value before Initiate replaces the player. Afterwards `before` is
        // only tested for null and must not be dereferenced.
        engine::Vec3 position = before ? before->GetTransform().Position() : engine::Vec3(0.0f);
        engine::Quat rotation = before ? before->GetTransform().Rotation() : engine::math::Identity();
        playerManager->Initiate();
        if (PlayerCoverController* after = playerManager->CurrentPlayerScript()) {
            // Without a previous player the new one stays where Initiate put it, instead of being
            // moved to the zero position used as a default.
            if (before) after->ChangePlayerPosition(position, rotation, true);
        }
    } else {
        engine::Log::Warning("UIManager on {}: no player manager; the character is not re-created", Object().Path());
    }
    // Comes after the new player exists and has been placed; keep this order.
    if (managers && managers->levelManager && managers->levelManager->currentCoverHandler) {
        managers->levelManager->currentCoverHandler->SetCover();
    }
    if (!fadeImage) {
        engine::Log::Warning("UIManager on {}: no fadeImage; the shop closes without its fade", Object().Path());
        // Needed without a fade too: isShopClosing would otherwise stay set and keep the shop
        // button hidden.
        ShopClosedMidway();
        return;
    }
    engine::Ref<UIManager> self = SelfRef<UIManager>();
    fadeImage->FadeInOut(
        [self] {
            if (self) self->ShopClosedMidway();
        },
        nullptr);
}

void UIManager::ShopClosedMidway() {
    // Has to be cleared before ShowShopButton below, which tests it.
    isShopClosing = false;
    SetActive(playerSelection, false);
    SetActive(weaponSelection, false);
    // Switches on the whole list. No earlier state is recorded, so an object that was inactive
    // before the shop opened comes back active.
    EnableGameObjects(disableObjectsOnShopOpen);
    ShowShopButton();
    SetActive(tabObject, false);
}

void UIManager::SwitchToPlayerSelection() {
    SetActive(playerSelection, true);
    SetActive(weaponSelection, false);
}

void UIManager::SwitchToWeaponSelection() {
    SetActive(weaponSelection, true);
    SetActive(playerSelection, false);
}

// Unlike the SwitchTo methods, the four Show and Hide methods leave the other selection panel as
// it is.
void UIManager::ShowPlayerSelection() {
    SetActive(playerSelection, true);
}
void UIManager::HidePlayerSelection() {
    SetActive(playerSelection, false);
}
void UIManager::ShowWeaponSelection() {
    SetActive(weaponSelection, true);
}
void UIManager::HideWeaponSelection() {
    SetActive(weaponSelection, false);
}

void UIManager::ToggleGameObjects(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool active) {
    for (const auto& object : objects) SetActive(object, active);
}
void UIManager::EnableGameObjects(const std::vector<engine::Ref<engine::SceneObject>>& objects) {
    ToggleGameObjects(objects, true);
}
void UIManager::DisableGameObjects(const std::vector<engine::Ref<engine::SceneObject>>& objects) {
    ToggleGameObjects(objects, false);
}

// ---- Scenes ----

void UIManager::ChangeScene(int sceneIndex, bool aSync) {
    // A result or pause panel may have left the time scale at 0, so time is restored before the
    // next scene loads.
    NormalizeTime();
    if (Managers* managers = Managers::Find()) managers->RemoveInstance();
    if (aSync) {
        (void)engine::Scenes::LoadAsync(sceneIndex);
    } else {
        engine::Scenes::Load(sceneIndex);
    }
}

// This overload is the one registered as an operation, picked by its signature because the name
// alone is ambiguous. Scene bindings therefore load synchronously.
void UIManager::ChangeScene(int sceneIndex) {
    ChangeScene(sceneIndex, false);
}

void UIManager::customGameStartsResult(bool result) {
    SetActive(result ? levelCompleteImageOnly : levelFailImageOnly, true);
    // The delay runs in scaled seconds and would not elapse at time scale 0, so unlike
    // LevelComplete this method does not stop time.
    Invoke(&UIManager::LoadDesiredScene, kResultSeconds);
}

void UIManager::LoadDesiredScene() {
    ChangeScene(kResultSceneIndex, true);
}

REFLECT_COMPONENT(UIManager,
                  FIELDS(pausePanel, levelCompletePanel, levelFailedPanel, levelCompleteImageOnly, levelFailImageOnly,
                         ReviveDialogue, HealthParent, pauseBtn, changeWeaponBtn, changeColorBtn, shopButton,
                         playerSelection, weaponSelection, shopParentTransform, disableObjectsOnShopOpen, tabObject,
                         playerSelectionToggle, fadeImage, shopTutorialHand, shopBlackImage, isShopOpen,
                         firstTimeShopOpenKey, EngLogoAnim, shootEventTriggers, isShootButtonPressed,
                         IsGameplayStartedCalled, isShopClosing),
                  OPERATIONS(LevelComplete, LevelFailed, DisableAllPanels, UnPauseGame, ShowShopButton, HideShopButton,
                             CloseCoverShop, OnShootButtonBegin, OnShootBtnPressed, OnShootButtonUp,
                             StopAfterDeathEventInvoked, PauseGame, OpenCoverShop, SwitchToPlayerSelection,
                             SwitchToWeaponSelection, ShowPlayerSelection, HidePlayerSelection, ShowWeaponSelection,
                             HideWeaponSelection, ManageRevive, ReviveMe, NoReviveIsNeeded, customGameStartsResult,
                             LoadDesiredScene),
                  OPERATION_AS(ChangeScene, void (Self::*)(int)));

}  // namespace game
