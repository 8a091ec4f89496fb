/*
 * Separates choosing a colour from showing it: SelectColor stores the choice and toggles the
 * panel, while ChangeBulletColor reads the stored value and dresses the preview trail. The stored
 * preference is the only link between the two, so the preview follows a new pick only when
 * ChangeBulletColor runs after SelectColor.
 */
#include "game/cover/ChangeBulletColorStory.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TrailRenderer.h"
#include "engine/ui/RectTransform.h"
#include "game/cover/WaterColourIndex.h"
#include "game/cover/WaterColourPicker.h"
#include "game/foundation/PrefKeys.h"
#include "game/foundation/SoundAndMusicController.h"

namespace game {

void ChangeBulletColorStory::OnEnable() {
    colour_picker::Hide(colorButtons.Get());
}

void ChangeBulletColorStory::ToggleButtonClick() {
    colour_picker::Toggle(colorButtons.Get(), switchOn);
}

void ChangeBulletColorStory::SelectColor(int colorId) {
    colour_picker::StoreColour(colorId);
    ToggleButtonClick();
}

void ChangeBulletColorStory::ChangeBulletColor() {
    PlayClick();
    // Read anew on each call, so a colour stored elsewhere is picked up too.
    const int stored = keys::Get(keys::WaterColor);
    engine::Log::Info("{}", stored);
    SetTrailWaterColour(bullet.Get(), bulletmMaterials, stored, "ChangeBulletColorStory on " + Object().Path());
}

REFLECT_COMPONENT(ChangeBulletColorStory, FIELDS(bullet, bulletmMaterials, colorButtons, switchOn),
                  OPERATIONS(SelectColor, ToggleButtonClick, ChangeBulletColor));

}  // namespace game
