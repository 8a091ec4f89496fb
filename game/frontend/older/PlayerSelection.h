#pragma once
// PlayerSelection: the character screen of the scene "Garage". It shows one character at a time with its name and
// lock look, sells characters for coins behind a confirmation dialog, and on Play commits the shown character
// ("SelectedPlayer" 0-based, "SelectedPlayerId" 1-based), waves it and loads "LevelSelection" 2.5 s (scaled) later.
//
// Start: time scale 1, coin label, character 0 shown, "SelectedPlayer" = 0.
// A locked character is never committed: Play on it shows its locked look and opens the purchase dialog instead.
// An index outside `players` is logged and changes nothing.

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class ItemLockController;

class PlayerSelection final : public engine::Component {
    SOAK_COMPONENT(PlayerSelection)
public:
    static inline engine::Ref<PlayerSelection> Instance;

    /// The character models by 0-based index; each carries an ItemLockController.
    std::vector<engine::Ref<engine::SceneObject>> players;
    /// Display names by index.
    std::vector<std::string> players_name;
    /// The gun each character holds, by index (hidden for the level-complete wave).
    std::vector<engine::Ref<engine::SceneObject>> Guns;
    /// Given to the shown character's animator when it is chosen.
    engine::AssetRef<engine::AnimatorController> WaveAnimator;
    engine::Ref<engine::Text> coins;
    engine::Ref<engine::Text> name;
    engine::Ref<engine::SceneObject> areYouSureScreen;
    engine::Ref<engine::SceneObject> notEnoughCoinsScreen;
    engine::Ref<engine::SceneObject> watchVideoScreen;
    /// The "new character" marks hidden by LevelCompleteButtonPressed.
    std::vector<engine::Ref<engine::SceneObject>> newPlayerAnimation;
    /// The character shown.
    int currentIndex = 0;

    void PlayerSelected(int playerNo);
    void PurchasePlayerCoins();
    void YesPressed();
    void NoPressed();
    void OkPressed();
    void BackButtonPressed();
    void WatchVideo();
    void CloseWatchVideo();
    void VideoWatchedAddCoins(int coinsToAdd);
    void PlayButtonPressed();
    void LevelCompleteButtonPressed();
    void SetCanvasScreenSpaceOverlay();
    void SetCanvasScreenSpaceCamera();

protected:
    void OnWake() override { Instance = SelfRef<PlayerSelection>(); }
    void OnStart() override;

private:
    void UpdateCoinsAndStars();
    void levelSelectionScene();
    void levelComleteScene();
    /// The shown character's lock, refreshed; null when it has none.
    ItemLockController* ShownLock() const;
    /// False, with the locked look and the purchase dialog, when the shown character is locked.
    bool ShownCharacterOwned();
};

}  // namespace game
