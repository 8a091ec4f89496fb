/*
 * Drives the older level screen from the choice of mode to the scene load. The stored mode decides
 * which of two card lists is in use, and one currentIndex serves both. selectMode opens the list's
 * panel and shows a card, LevelSelected and CasualModeLevelSelected change the card,
 * PlayButtonPressed stores the chosen level and loadGameplay loads the scene. PlayButtonPressed
 * has to run before loadGameplay, which writes no level key itself.
 */
#include "game/frontend/older/LevelSelectionButtonsHandler.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/foundation/Coins.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/FrontendSounds.h"
#include "game/frontend/older/LevelSelectionButton.h"
#include "game/frontend/older/OlderScreenLooks.h"
#include "game/frontend/older/UnlockAllButtonHandler.h"

namespace game {

namespace {
/// "SelectedLevel" while a cover level is played: the older story controller's cover entry.
constexpr int kCoverModeStoryLevel = 5;
/// What the counters are raised to when every level is bought.
constexpr int kAllLevelsCount = 1000;

/// Shows or hides the "selected" mark (the second child) of a mode button.
void ShowMark(const engine::Ref<engine::SceneObject>& button, bool shown) {
    engine::SceneObject* target = button.Get();
    // The mark is child index 1, so a button with fewer than two children is left alone.
    if (target && target->GetTransform().ChildCount() > 1)
        target->GetTransform().GetChild(1)->Object().SetActive(shown);
}

LevelSelectionButton* CardAt(const std::vector<engine::Ref<LevelSelectionButton>>& cards, int index) {
    // Null stands for an index outside the list and for an empty entry alike, so callers need a
    // single test.
    if (index < 0 || static_cast<size_t>(index) >= cards.size()) return nullptr;
    return cards[static_cast<size_t>(index)].Get();
}
}  // namespace

void LevelSelectionButtonsHandler::OnStart() {
    engine::Time::SetTimeScale(1.0f);
    UpdateCoinsAndStars();
    currentIndex = 0;
    keys::Set(keys::SelectedLevel, 0);
    // Start puts the mode back to story, so a cover choice stored by an earlier visit does not
    // outlast the opening of this screen.
    selectStoryMode();
}

void LevelSelectionButtonsHandler::UpdateCoinsAndStars() {
    if (coinsText) coinsText->text = std::to_string(coins::Balance());
}

bool LevelSelectionButtonsHandler::IsCoverMode() const {
    return keys::Get(keys::ModeSelection) == 1;
}

void LevelSelectionButtonsHandler::selectStoryMode() {
    keys::Set(keys::ModeSelection, 0);
    ShowMark(coverModeBtn, false);
    ShowMark(storyModeBtn, true);
    engine::Log::Info("Select story Mode");
}

void LevelSelectionButtonsHandler::selectCoverMode() {
    keys::Set(keys::ModeSelection, 1);
    ShowMark(coverModeBtn, true);
    ShowMark(storyModeBtn, false);
}

void LevelSelectionButtonsHandler::selectMode() {
    const bool cover = IsCoverMode();
    Show(casualModeLevelSelectionPanel, cover);
    Show(levelSelectionPanel, !cover);
    Show(modeSelectionPanel, false);
    const auto& cards = cover ? casualModeLevelPanels : levelPanels;
    // An empty list has to leave here: the clamp would get an upper bound of -1 below its lower
    // bound of 0, which std::clamp does not allow.
    if (cards.empty()) return;
    // The two lists share the shown index: keep it on a card of the list just opened.
    currentIndex = std::clamp(currentIndex, 0, static_cast<int>(cards.size()) - 1);
    // Index 7 carried into a list of 5 cards has become 4, the last one.
    ShowCard(cards, currentIndex);
}

void LevelSelectionButtonsHandler::backToModeSelection() {
    Show(levelSelectionPanel, false);
    Show(casualModeLevelSelectionPanel, false);
    Show(modeSelectionPanel, true);
}

void LevelSelectionButtonsHandler::ShowCard(const std::vector<engine::Ref<LevelSelectionButton>>& cards, int levelNo) {
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i]) cards[i]->Object().SetActive(static_cast<int>(i) == levelNo);
    // Only the card being shown is refreshed; hidden ones keep their last look until their turn.
    if (LevelSelectionButton* card = CardAt(cards, levelNo)) card->CheckLevel();
    currentIndex = levelNo;
}

void LevelSelectionButtonsHandler::LevelSelected(int levelNo) {
    PlayFrontendClick();
    if (!CardAt(levelPanels, levelNo)) {
        engine::Log::Error("LevelSelection: no story level card {} (there are {})", levelNo, levelPanels.size());
        return;
    }
    ShowCard(levelPanels, levelNo);
}

void LevelSelectionButtonsHandler::CasualModeLevelSelected(int levelNo) {
    PlayFrontendClick();
    if (!CardAt(casualModeLevelPanels, levelNo)) {
        engine::Log::Error("LevelSelection: no cover level card {} (there are {})", levelNo,
                           casualModeLevelPanels.size());
        return;
    }
    ShowCard(casualModeLevelPanels, levelNo);
}

LevelSelectionButton* LevelSelectionButtonsHandler::ShownCard() const {
    // Follows the stored mode, so after selectCoverMode the same index names a cover card even
    // before selectMode opens that list.
    return CardAt(IsCoverMode() ? casualModeLevelPanels : levelPanels, currentIndex);
}

void LevelSelectionButtonsHandler::PlayButtonPressed() {
    LevelSelectionButton* card = ShownCard();
    if (!card) {
        engine::Log::Error("LevelSelection: no level card {} to play", currentIndex);
        return;
    }
    // The lock goes by the card's ItemId while the keys below take its position in the list, so
    // the two must agree for the level checked to be the level played.
    if (!LevelSelectionButton::IsLevelUnlocked(card->ItemId)) {
        engine::Log::Info("LevelSelection: level {} is locked", currentIndex);
        card->Lockedlevel();
        return;
    }
    if (IsCoverMode()) {
        // Cover card 2 stores 2 as the cover level, 5 as the story level and 3 as the id in
        // GameSettings.
        keys::Set(keys::CoverModeSelectedLevel, currentIndex);
        keys::Set(keys::SelectedLevel, kCoverModeStoryLevel);
        GameSettings::SetSelectedLevelId(currentIndex + 1);
    } else {
        keys::Set(keys::SelectedLevel, currentIndex);
    }
}

void LevelSelectionButtonsHandler::loadGameplay() {
    const LevelSelectionButton* card = ShownCard();
    // The lock is tested again because PlayButtonPressed reports no refusal to its caller, and
    // this operation can also be called without it.
    if (!card || !LevelSelectionButton::IsLevelUnlocked(card->ItemId)) return;
    older::LoadThroughLoadingScreen(IsCoverMode() ? coverSceneName : gameplaySceneName);
}

void LevelSelectionButtonsHandler::UnlockAllLevels() {
    // Raising both counts opens the cards with an ItemId below 1000 in either mode; the
    // UnlockedAllLevels key is not written here.
    keys::Set(keys::UnlockedLevelsCount, kAllLevelsCount);
    keys::Set(keys::CasualModeUnlockedLevelsCount, kAllLevelsCount);
    if (LevelSelectionButton* card = CardAt(levelPanels, currentIndex)) card->UnlockedLevel();
    if (LevelSelectionButton* card = CardAt(casualModeLevelPanels, currentIndex)) card->UnlockedLevel();
}

void LevelSelectionButtonsHandler::unlockAllLevelsbyCoins() {
    UnlockAllButtonHandler* handler = UnlockAllButtonHandler_levels.Get();
    if (!handler) engine::Log::Error("LevelSelection: no unlock-all handler is set; nothing is sold");
    // The handler is tested before Spend, so no coins are taken when there is nothing to carry out
    // the unlock.
    if (handler && coins::Spend(UnlockPrice)) {
        handler->UnlockAllLevelsBtnPressed();
        UpdateCoinsAndStars();
    } else {
        Show(notEnoughCoinsScreen, true);
    }
    Show(videoDialogue, false);
}

REFLECT_COMPONENT(LevelSelectionButtonsHandler,
                  FIELDS(levelPanels, casualModeLevelPanels, coinsText, levelSelectionPanel, modeSelectionPanel,
                         casualModeLevelSelectionPanel, storyModeBtn, coverModeBtn, videoDialogue, notEnoughCoinsScreen,
                         UnlockAllButtonHandler_levels, UnlockPrice, currentIndex, videoBtn, gameplaySceneName,
                         coverSceneName),
                  RULES(AtLeast(UnlockPrice, 0)),
                  OPERATIONS(selectStoryMode, selectCoverMode, selectMode, backToModeSelection, LevelSelected,
                             CasualModeLevelSelected, PlayButtonPressed, loadGameplay, unlockAllLevelsbyCoins,
                             UnlockAllLevels));

}  // namespace game
