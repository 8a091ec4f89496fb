/*
 * Leaves storing the colour and moving the panel to the colour_picker helpers, and supplies them
 * with its own panel and open flag.
 */
#include "game/cover/ChangeBulletColor.h"

#include "engine/content/Reflect.h"
#include "engine/ui/RectTransform.h"
#include "game/cover/WaterColourPicker.h"

namespace game {

void ChangeBulletColor::OnEnable() {
    colour_picker::Hide(colorButtons.Get());
}

void ChangeBulletColor::ToggleButtonClick() {
    colour_picker::Toggle(colorButtons.Get(), switchOn);
}

// Toggles rather than closes, so it relies on the panel being open when a colour is picked.
void ChangeBulletColor::SelectColor(int colorId) {
    colour_picker::StoreColour(colorId);
    ToggleButtonClick();
}

REFLECT_COMPONENT(ChangeBulletColor, FIELDS(colorButtons, switchOn), OPERATIONS(SelectColor, ToggleButtonClick));

}  // namespace game
