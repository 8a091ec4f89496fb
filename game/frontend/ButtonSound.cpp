/*
 * Turns a press into a delayed ButtonPressed call, which swaps the picture before running the
 * action.
 */
#include "game/frontend/ButtonSound.h"

#include "engine/content/Reflect.h"

namespace game {

void ButtonSound::OnStart() {
    // Taken at start, before a press can change the picture, so later presses can restore it.
    if (changeSprite && touchButtonSpriteAnimator) defaultSprite = touchButtonSpriteAnimator->NeutralSprite();
}

void ButtonSound::OnUpdate() {
    if (button && button->WasPressedThisFrame()) Invoke(&ButtonSound::ButtonPressed, 0.1f);
}

void ButtonSound::ButtonPressed() {
    if (changeSprite) {
        if (touchButtonSpriteAnimator) touchButtonSpriteAnimator->SetNeutralSprite(isPressed ? sprite : defaultSprite);
        // Flips even without an animator; from true, successive presses choose sprite,
        // defaultSprite, sprite.
        isPressed = !isPressed;
    }
    action.Invoke();
}

REFLECT_COMPONENT(ButtonSound,
                  FIELDS(button, action, changeSprite, touchButtonSpriteAnimator, sprite, defaultSprite, isPressed),
                  OPERATIONS(ButtonPressed));

}  // namespace game
