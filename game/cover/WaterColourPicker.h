#pragma once
// The in-level water-colour picker panel that ChangeBulletColor and ChangeBulletColorStory drive: hidden below the
// screen (anchored y -250) until toggled up; picking a colour stores it for the projectiles fired afterwards.

namespace engine {
class RectTransform;
}

namespace game::colour_picker {

/// Puts the panel (nothing when null) at its hidden place.
void Hide(engine::RectTransform* panel);
/// Click sound; slides the panel down when `switchOn` (it is open), else up; flips `switchOn`.
void Toggle(engine::RectTransform* panel, bool& switchOn);
/// Stores colour `colorId` (1-based) as the selection and as the saved water-colour index (`colorId` - 1).
void StoreColour(int colorId);

}  // namespace game::colour_picker
