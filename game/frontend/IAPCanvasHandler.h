#pragma once
// IAPCanvasHandler: the menus' shop canvas: the store panel, the floating coin notice ("+ 1000", " Not Enough
// Coins!") and the watch-video dialog. Every coin purchase of the selection screens reports a refusal through
// NotEnoughCoins.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class IAPCanvasHandler final : public engine::Component {
    SOAK_COMPONENT(IAPCanvasHandler)
public:
    /// The store panel.
    engine::Ref<engine::SceneObject> store;
    /// The floating notice: an object with a Text and an AnimateText (it rises, fades and hides itself).
    engine::Ref<engine::SceneObject> coinsDonorText;
    engine::Ref<engine::SceneObject> watchVideoDialogue;

    void EnableStore();
    void DisableStore();
    /// Shows `text` on the notice and starts it floating.
    void EnableCoinsDonorText(const std::string& text);
    void DisableCoinsDonorText();
    /// The notice " Not Enough Coins!" (with its leading space).
    void NotEnoughCoins();
    void EnableWatchVideoDialogue();
    /// Plays the click sound, then closes the dialog.
    void DisableWatchVideoDialogue();
    void PlayButtonClickSound();
    /// Closes the store, the watch-video dialog (with its click) and the notice.
    void DisableAll();
};

}  // namespace game
