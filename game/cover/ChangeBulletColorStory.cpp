#include "game/cover/ChangeBulletColorStory.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/RectTransform.h"
#include "game/cover/WaterColourIndex.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundAndMusicController.h"

namespace game {

namespace {
/// The panel's local y when hidden below the screen, and when shown.
constexpr float kHiddenY = -250.0f;
constexpr float kShownY = 0.0f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kSlideDelay = 0.2f;
}  // namespace

void ChangeBulletColorStory::OnEnable() {
    if (engine::RectTransform* panel = colorButtons.Get()) panel->SetAnchoredPosition({0.0f, kHiddenY});
}

void ChangeBulletColorStory::ToggleButtonClick() {
    if (SoundAndMusicController::Instance) SoundAndMusicController::Instance->PlayButtonClickSound();
    if (engine::RectTransform* panel = colorButtons.Get()) {
        engine::Transform& t = panel->GetTransform();
        if (switchOn)
            engine::DoLocalMoveY(t, kHiddenY, kSlideSeconds).SetDelay(kSlideDelay).SetEase(engine::Ease::OutSine);
        else
            engine::DoLocalMoveY(t, kShownY, kSlideSeconds).SetDelay(kSlideDelay).SetEase(engine::Ease::InBounce);
    }
    switchOn = !switchOn;
}

void ChangeBulletColorStory::SelectColor(int colorId) {
    GameSettings::SetSelectedBulletId(colorId);
    keys::Set(keys::WaterColor, colorId - 1);
    ToggleButtonClick();
}

void ChangeBulletColorStory::ChangeBulletColor() {
    if (SoundAndMusicController::Instance) SoundAndMusicController::Instance->PlayButtonClickSound();
    const int stored = keys::Get(keys::WaterColor);
    engine::Log::Info("{}", stored);
    const int index =
        ClampWaterColourIndex(stored, bulletmMaterials.size(), "ChangeBulletColorStory on " + Object().Path());
    engine::TrailRenderer* trail = bullet.Get();
    if (index < 0 || !trail) return;
    trail->SetSharedMaterial(bulletmMaterials[static_cast<size_t>(index)].Get());
}

REFLECT_COMPONENT(ChangeBulletColorStory, FIELDS(bullet, bulletmMaterials, colorButtons, switchOn),
                  OPERATIONS(SelectColor, ToggleButtonClick, ChangeBulletColor));

}  // namespace game
