#pragma once
// MainMenuButtonsHandler: the Home menu. It shows the worded pictures and the logo of the stored language, shows the
// first-run language dialog once, reopens the quest panel when asked to ("OpenQuest" = 1: 1 s of scaled time after
// the menu is enabled), and serves the menu's buttons and links and a few developer buttons.
//
// Language pictures: language 0 uses `englishSprites`, 1 `chineseSprites`, 2 `vietnameseSprites`, each text image i
// taking picture i (all but the first then take their picture's native size); any other id changes no picture.
// Logo i shows exactly when i is the language.

#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

namespace game {

class MainMenuButtonsHandler final : public engine::Component {
    SOAK_COMPONENT(MainMenuButtonsHandler)
public:
    /// The menu's canvas.
    engine::Ref<engine::Canvas> mainCanvas;
    /// Images carrying worded pictures, one picture per language array entry, same order.
    std::vector<engine::Ref<engine::Image>> textImages;
    std::vector<engine::AssetRef<engine::Sprite>> englishSprites;
    std::vector<engine::AssetRef<engine::Sprite>> chineseSprites;
    std::vector<engine::AssetRef<engine::Sprite>> vietnameseSprites;
    /// One logo per language id.
    std::vector<engine::Ref<engine::SceneObject>> logoImages;
    /// Shown while the store page opens.
    engine::Ref<engine::SceneObject> streaming_obj;
    /// The first-run language dialog.
    engine::Ref<engine::SceneObject> localizedDialogue;
    engine::Ref<engine::SceneObject> questPanel;
    /// The language id read when the menu started.
    int langSelected = 0;
    /// Carried references; not used.
    engine::Ref<engine::SceneObject> unlockAllButtonHandler;
    engine::Ref<engine::SceneObject> rewardedPanel;

    /// Click, then "Garage" by name.
    void PlayButtonPressed();
    /// Click, the streaming notice, then the game's store page.
    void RateUsButtonPressed();
    void MoreAppsButtonPressed();
    void PrivacyPolicyButtonPressed();
    void SetCanvasScreenSpaceOverlay();
    void SetCanvasScreenSpaceCamera();
    void SetLocalizedTextImages(int languageSelected);
    /// Sets the key "0" to 1 (nothing reads it).
    void EnableRewardsPanel();
    /// Developer: deletes every stored key.
    void DeletePrefsButtonPressed();
    /// Developer: 9999999 coins.
    void GiveCoins();
    /// Developer: "level_complete" by name.
    void Loadevel();
    void showDummyMrec(int /*unused*/) {}
    void e1() {}
    void e2() {}
    /// Writes a test line to the log.
    void e3();

protected:
    void OnStart() override;
    void OnEnable() override;

private:
    /// Rebuilds the quest panel (when the hub exists) and shows it.
    void QuestOpen();
};

}  // namespace game
