/*
 * Keeps a single overlay alive across scenes and routes key events to its counter. Waking settles
 * which copy is the instance, enabling subscribes it to the key changes, and starting fills the
 * counter with the stored count. Panels are plain object toggles, apart from the timed ones, which
 * a routine hides after a real-time wait.
 */
#include "game/frontend/PersistantUIManager.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/ChestManager.h"
#include "game/frontend/KeyManager.h"

namespace game {

void PersistantUIManager::OnWake() {
    if (instance && instance != this) {
        // The flag makes `OnStart` and `OnEnable` skip their work in a copy that is on its way
        // out, so it never subscribes to the key events.
        duplicate_ = true;
        engine::Destroy(Object());
        return;
    }
    instance = SelfRef<PersistantUIManager>();
    KeepAcrossSceneLoads();
    if (!GetComponentInChildren<engine::Canvas>(true)) CreateCanvas();
}

void PersistantUIManager::CreateCanvas() {
    engine::SceneObject& canvasObject = GetEngine().CreateObject("PersistentCanvas", &Object());
    auto* canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
    canvasObject.AddComponent<engine::CanvasScaler>();
    canvasObject.AddComponent<engine::GraphicRaycaster>();
}

void PersistantUIManager::OnStart() {
    if (duplicate_) return;
    // The events report later changes only, so the first value has to be read from storage.
    UpdateKeyCount(keys::Get(keys::Keys));
}

void PersistantUIManager::OnEnable() {
    if (duplicate_) return;
    // `ShowKeyRewardPanel` is overloaded; the cast picks the version that takes the key count.
    KeyManager::OnKeysIncreased.Add(
        this, static_cast<void (PersistantUIManager::*)(int)>(&PersistantUIManager::ShowKeyRewardPanel));
    KeyManager::OnKeysDecreased.Add(this, &PersistantUIManager::UpdateKeyCount);
}

void PersistantUIManager::OnDisable() {
    // Must name the same overload as the subscription in `OnEnable`, or a different handler would
    // be looked up.
    KeyManager::OnKeysIncreased.Remove(
        this, static_cast<void (PersistantUIManager::*)(int)>(&PersistantUIManager::ShowKeyRewardPanel));
    KeyManager::OnKeysDecreased.Remove(this, &PersistantUIManager::UpdateKeyCount);
}

void PersistantUIManager::ShowChestRewardPanel() {
    // Both tests come before the sound, so a refused request is silent and changes nothing on
    // screen.
    if (!ChestManager::Instance || !ChestManager::Instance->CanShowChestRewardPanel()) return;
    if (panelOpenAudioSource) panelOpenAudioSource->Play();
    ShowQuestionMarkIcon();
    ToggleChestSystemRelatedObjects(true);
}

void PersistantUIManager::HideChestRewardPanel() {
    ToggleChestSystemRelatedObjects(false);
    // The claim button is switched off separately, whether or not it belongs to the chest objects.
    if (ClaimButton) ClaimButton->SetActive(false);
}

void PersistantUIManager::ToggleChestSystemRelatedObjects(bool active) {
    for (const engine::Ref<engine::SceneObject>& object : chestSystemRelatedObjects)
        if (object) object->SetActive(active);
}

void PersistantUIManager::ShowQuestionMarkIcon() {
    if (questioMarkIcon) questioMarkIcon->SetActive(true);
}
void PersistantUIManager::HideQuestionMarkIcon() {
    if (questioMarkIcon) questioMarkIcon->SetActive(false);
}

void PersistantUIManager::ShowCoinsRewardText(int amount) {
    if (!coinRewardText) return;
    // An amount of 50 reads "+50".
    coinRewardText->text = "+" + std::to_string(amount);
    coinRewardText->Object().SetActive(true);
}
void PersistantUIManager::HideCoinRewardText() {
    if (coinRewardText) coinRewardText->Object().SetActive(false);
}

void PersistantUIManager::UpdateKeyCount(int keys) {
    if (keyRewardText) keyRewardText->text = std::to_string(keys);
}
// The event version refreshes the counter and opens nothing; the pop-up belongs to the version
// without arguments.
void PersistantUIManager::ShowKeyRewardPanel(int keys) {
    UpdateKeyCount(keys);
}

// The timer covers the panel alone; the pop-up text is switched on and left to others to hide.
void PersistantUIManager::ShowKeyRewardPanel() {
    if (keyRewardPopUpText) keyRewardPopUpText->SetActive(true);
    ActivateForDuration(keyRewardPanel, kKeyRewardPanelSeconds);
}

void PersistantUIManager::ActivateForDuration(engine::Ref<engine::SceneObject> target, float duration) {
    if (!target) return;
    StartRoutine(ShowForRealSeconds(target, duration));
}

// The reference is taken by value because the routine outlives its caller. It is tested again
// after the wait, as the target may be destroyed meanwhile. Real time keeps the wait running while
// scaled time is stopped.
engine::Routine PersistantUIManager::ShowForRealSeconds(engine::Ref<engine::SceneObject> target, float seconds) {
    if (target) target->SetActive(true);
    co_await engine::WaitRealtime(seconds);
    if (target) target->SetActive(false);
}

// The reward panel operation is registered through a cast because its name has two overloads.
REFLECT_COMPONENT(PersistantUIManager,
                  FIELDS(chestSystemRelatedObjects, questioMarkIcon, coinRewardText, keyRewardText, keyRewardPanel,
                         keyRewardPopUpText, panelOpenAudioSource, ClaimButton),
                  OPERATIONS(ShowChestRewardPanel, HideChestRewardPanel, ShowQuestionMarkIcon, HideQuestionMarkIcon,
                             ShowCoinsRewardText, HideCoinRewardText),
                  OPERATION_AS(ShowKeyRewardPanel, void (Self::*)()));

}  // namespace game
