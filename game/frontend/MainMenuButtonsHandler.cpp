/*
 * Handles the main menu's buttons and its set-up on start. OnStart resets the time scale, applies
 * the saved language to pictures and logos, and deals with the first-time dialogue. OnEnable
 * answers a pending request to open the quest panel. The button methods are exposed as operations
 * for content to call, and they mostly play a click and then load a scene or open a page.
 */
#include "game/frontend/MainMenuButtonsHandler.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/services/Application.h"
#include "game/foundation/Coins.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/GameplayEvents.h"
#include "game/foundation/PrefKeys.h"
#include "game/frontend/FrontendSounds.h"
#include "game/frontend/StoreLinks.h"

namespace game {

/// Coins the developer button grants.
static constexpr int kDeveloperCoins = 9999999;

void MainMenuButtonsHandler::OnStart() {
    // Scaled-time waits, such as the Invoke in OnEnable, run at normal speed only with a scale of
    // 1.
    engine::Time::SetTimeScale(1.0f);
    langSelected = keys::Get(keys::SelectedLanguage);
    SetLocalizedTextImages(langSelected);
    // A value of 1 means an earlier start has already been through the first-time branch, so the
    // dialogue is hidden. The first time, the dialogue keeps its state from the scene, the canvas
    // becomes an overlay and the key is set.
    if (keys::Get(keys::ShowFirstTimeDiag) == 1) {
        if (localizedDialogue) localizedDialogue->SetActive(false);
    } else {
        SetCanvasScreenSpaceOverlay();
        keys::Set(keys::ShowFirstTimeDiag, 1);
    }
}

void MainMenuButtonsHandler::OnEnable() {
    if (GameSettings::OpenQuest() == 1) {
        Invoke(&MainMenuButtonsHandler::QuestOpen, 1.0f);
        // Clearing the request at once makes it good for one opening; enabling the menu again
        // doesn't repeat it.
        GameSettings::SetOpenQuest(0);
    }
}

void MainMenuButtonsHandler::QuestOpen() {
    if (GameplayEvents::Instance) GameplayEvents::Instance->QuestInIt();
    if (questPanel) questPanel->SetActive(true);
}

// Languages are 0 English, 1 Chinese and 2 Vietnamese. Any other number leaves the text pictures
// as they are and hides all the logos.
void MainMenuButtonsHandler::SetLocalizedTextImages(int languageSelected) {
    const std::vector<engine::AssetRef<engine::Sprite>>* pictures = nullptr;
    if (languageSelected == 0) pictures = &englishSprites;
    if (languageSelected == 1) pictures = &chineseSprites;
    if (languageSelected == 2) pictures = &vietnameseSprites;
    if (pictures) {
        // Stops at the shorter list: with five images and three sprites, only images 0 to 2
        // change.
        for (size_t i = 0; i < textImages.size() && i < pictures->size(); ++i) {
            engine::Image* image = textImages[i].Get();
            if (!image) continue;
            image->SetSprite((*pictures)[i]);
            // Image 0 keeps the size it has in the layout; the others are resized to fit their new
            // sprite.
            if (i != 0) image->SetNativeSize();
        }
    }
    // Exactly the logo whose index equals the language is shown, so the order of logoImages must
    // follow the language numbers.
    for (size_t i = 0; i < logoImages.size(); ++i)
        if (logoImages[i]) logoImages[i]->SetActive(static_cast<int>(i) == languageSelected);
}

void MainMenuButtonsHandler::PlayButtonPressed() {
    PlayFrontendClick();
    engine::Scenes::Load("Garage", engine::LoadSceneMode::Single);
}

void MainMenuButtonsHandler::RateUsButtonPressed() {
    PlayFrontendClick();
    if (streaming_obj) streaming_obj->SetActive(true);
    engine::Application::OpenUrl(StoreLinks::AppStorePage());
}

void MainMenuButtonsHandler::MoreAppsButtonPressed() {
    PlayFrontendClick();
    engine::Application::OpenUrl(StoreLinks::DeveloperPage());
}

void MainMenuButtonsHandler::PrivacyPolicyButtonPressed() {
    PlayFrontendClick();
    engine::Application::OpenUrl(StoreLinks::PrivacyPolicyPage());
}

void MainMenuButtonsHandler::SetCanvasScreenSpaceOverlay() {
    if (mainCanvas) mainCanvas->renderMode = engine::RenderMode::ScreenSpaceOverlay;
}

void MainMenuButtonsHandler::SetCanvasScreenSpaceCamera() {
    if (mainCanvas) mainCanvas->renderMode = engine::RenderMode::ScreenSpaceCamera;
}

// Only records that the panel was opened; no panel is activated here, and a repeated press writes
// nothing.
void MainMenuButtonsHandler::EnableRewardsPanel() {
    if (keys::Get(keys::RewardsPanelOpened) != 1) keys::Set(keys::RewardsPanelOpened, 1);
}

// Wipes the whole preference store, including level lock keys and first-run markers, so each level
// list does its first-run set-up again at its next start. Values already in memory, such as
// langSelected, stay.
void MainMenuButtonsHandler::DeletePrefsButtonPressed() {
    engine::Prefs::DeleteAll();
}

// Sets the balance to the fixed amount instead of adding to it.
void MainMenuButtonsHandler::GiveCoins() {
    coins::Set(kDeveloperCoins);
}

void MainMenuButtonsHandler::Loadevel() {
    engine::Scenes::Load("level_complete", engine::LoadSceneMode::Single);
}

void MainMenuButtonsHandler::e3() {
    engine::Log::Info("MainMenuButtonsHandler: test button e3 pressed");
}

REFLECT_COMPONENT(MainMenuButtonsHandler,
                  FIELDS(mainCanvas, textImages, englishSprites, chineseSprites, vietnameseSprites, logoImages,
                         streaming_obj, localizedDialogue, questPanel, langSelected, unlockAllButtonHandler,
                         rewardedPanel),
                  OPERATIONS(PlayButtonPressed, RateUsButtonPressed, MoreAppsButtonPressed, PrivacyPolicyButtonPressed,
                             SetCanvasScreenSpaceOverlay, SetCanvasScreenSpaceCamera, SetLocalizedTextImages,
                             EnableRewardsPanel, DeletePrefsButtonPressed, GiveCoins, Loadevel, showDummyMrec, e1, e2,
                             e3, QuestOpen));

}  // namespace game
