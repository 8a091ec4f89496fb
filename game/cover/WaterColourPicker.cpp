/*
 * Slides the colour panel in and out and saves the colour picked. The open state belongs to the
 * caller, who passes the same flag to each Toggle.
 */
#include "game/cover/WaterColourPicker.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundAndMusicController.h"

namespace game::colour_picker {

namespace {
/// The panel's local y when hidden below the screen, and when shown.
constexpr float kHiddenY = -250.0f;
constexpr float kShownY = 0.0f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kSlideDelay = 0.2f;
}  // namespace

void Hide(engine::RectTransform* panel) {
    if (panel) panel->SetAnchoredPosition({0.0f, kHiddenY});
}

void Toggle(engine::RectTransform* panel, bool& switchOn) {
    PlayClick();
    if (panel) {
        engine::Transform& t = panel->GetTransform();
        if (switchOn)
            engine::DoLocalMoveY(t, kHiddenY, kSlideSeconds).SetDelay(kSlideDelay).SetEase(engine::Ease::OutSine);
        else
            engine::DoLocalMoveY(t, kShownY, kSlideSeconds).SetDelay(kSlideDelay).SetEase(engine::Ease::InBounce);
    }
    // Flips at once, while the slide ends 0.2 + 0.5 = 0.7 s later, and flips without a panel too.
    switchOn = !switchOn;
}

void StoreColour(int colorId) {
    GameSettings::SetSelectedBulletId(colorId);
    // Ids count from 1, list indices from 0: colour 3 is saved as id 3 and index 2.
    keys::Set(keys::WaterColor, colorId - 1);
}

}  // namespace game::colour_picker
