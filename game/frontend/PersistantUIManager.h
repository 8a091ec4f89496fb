#pragma once
// PersistantUIManager: the run-long overlay that hosts the key counter, the key reward pop-up and the chest panel.
// The first one woken becomes `instance` and survives scene loads; a later copy destroys its own object. When it has
// no canvas among its children it makes one, "PersistentCanvas" (screen-space overlay, scaler, raycaster).
// Every mode's level end calls ShowChestRewardPanel after the chest level was raised.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class PersistantUIManager final : public engine::Component {
    SOAK_COMPONENT(PersistantUIManager)
public:
    static inline engine::Ref<PersistantUIManager> instance;
    /// Seconds the key reward panel stays up (real time).
    static constexpr float kKeyRewardPanelSeconds = 2.5f;

    /// The objects that make the chest panel.
    std::vector<engine::Ref<engine::SceneObject>> chestSystemRelatedObjects;
    engine::Ref<engine::SceneObject> questioMarkIcon;
    engine::Ref<engine::Text> coinRewardText;
    /// The key count.
    engine::Ref<engine::Text> keyRewardText;
    engine::Ref<engine::SceneObject> keyRewardPanel;
    engine::Ref<engine::SceneObject> keyRewardPopUpText;
    engine::Ref<engine::AudioSource> panelOpenAudioSource;
    engine::Ref<engine::SceneObject> ClaimButton;

    /// Opens the chest panel when a chest manager exists and enough keys are held.
    void ShowChestRewardPanel();
    void HideChestRewardPanel();
    void ShowQuestionMarkIcon();
    void HideQuestionMarkIcon();
    /// "+{amount}" on the coin reward text, shown.
    void ShowCoinsRewardText(int amount);
    void HideCoinRewardText();
    /// Shows the key pop-up text, and the key reward panel for 2.5 s of real time.
    void ShowKeyRewardPanel();
    /// Shows `target` for `duration` seconds of real time.
    void ActivateForDuration(engine::Ref<engine::SceneObject> target, float duration);

protected:
    void OnWake() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ToggleChestSystemRelatedObjects(bool active);
    void UpdateKeyCount(int keys);
    void ShowKeyRewardPanel(int keys);
    engine::Routine ShowForRealSeconds(engine::Ref<engine::SceneObject> target, float seconds);
    void CreateCanvas();

    bool duplicate_ = false;
};

}  // namespace game
