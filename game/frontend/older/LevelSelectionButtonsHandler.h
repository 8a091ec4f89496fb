#pragma once
// LevelSelectionButtonsHandler: the older "LevelSelection" screen. The player picks the story or the cover mode
// ("Mode_Selection" 0 or 1), browses that mode's level cards one at a time and plays the shown one:
//  - a story card writes "SelectedLevel" = its index and loads `gameplaySceneName`;
//  - a cover card writes "Cover_Mode_Selected_Level" = its index, "SelectedLevel" = 5 (what the older story
//    controller reads as "a cover level") and "SelectedLevelId" = index + 1, and loads `coverSceneName`.
// A locked card is never played: Play shows its locked look instead. The offer's coin purchase takes `UnlockPrice`
// once and unlocks every level only when it was paid.
//
// Start: time scale 1, coin label, card 0, "SelectedLevel" = 0, the story mode. `Instance` is the last woken.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class LevelSelectionButton;
class UnlockAllButtonHandler;

class LevelSelectionButtonsHandler final : public engine::Component {
    SOAK_COMPONENT(LevelSelectionButtonsHandler)
public:
    static inline engine::Ref<LevelSelectionButtonsHandler> Instance;

    /// The story list's cards, by index.
    std::vector<engine::Ref<LevelSelectionButton>> levelPanels;
    /// The cover list's cards, by index.
    std::vector<engine::Ref<LevelSelectionButton>> casualModeLevelPanels;
    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::SceneObject> levelSelectionPanel;
    engine::Ref<engine::SceneObject> modeSelectionPanel;
    engine::Ref<engine::SceneObject> casualModeLevelSelectionPanel;
    /// The mode buttons; the second child of each is its "selected" mark.
    engine::Ref<engine::SceneObject> storyModeBtn;
    engine::Ref<engine::SceneObject> coverModeBtn;
    engine::Ref<engine::SceneObject> videoDialogue;
    engine::Ref<engine::SceneObject> notEnoughCoinsScreen;
    /// The offer dialog's handler, which reports the bought unlock.
    engine::Ref<UnlockAllButtonHandler> UnlockAllButtonHandler_levels;
    /// Price of every level at once, in coins. [>= 0]
    int UnlockPrice = 0;
    /// The card shown.
    int currentIndex = 0;
    /// Carried; not used.
    engine::Ref<engine::SceneObject> videoBtn;
    /// The scene a story card plays in.
    std::string gameplaySceneName = "Gameplay";
    /// The scene a cover card plays in.
    std::string coverSceneName = "CoverSceneUpdate";

    void selectStoryMode();
    void selectCoverMode();
    /// Opens the chosen mode's list at the shown card.
    void selectMode();
    void backToModeSelection();
    void LevelSelected(int levelNo);
    void CasualModeLevelSelected(int levelNo);
    /// Stores the shown card's level for the mode; refused, with the locked look, when it is locked.
    void PlayButtonPressed();
    /// Loads the mode's scene for the shown card, unless it is locked.
    void loadGameplay();
    void unlockAllLevelsbyCoins();
    /// Every level of both lists open (counters 1000), the shown cards refreshed.
    void UnlockAllLevels();

    /// The shown card of the current mode's list; null when the index has no card.
    LevelSelectionButton* ShownCard() const;

protected:
    void OnWake() override { Instance = SelfRef<LevelSelectionButtonsHandler>(); }
    void OnStart() override;

private:
    void UpdateCoinsAndStars();
    void ShowCard(const std::vector<engine::Ref<LevelSelectionButton>>& cards, int levelNo);
    bool IsCoverMode() const;
};

}  // namespace game
