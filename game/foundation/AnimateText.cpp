/*
 * Plays a rise and fade that can be repeated, with alphaValue as both opacity and countdown.
 * OnStart captures the values that OnUpdate then consumes, and OnDisable puts them back.
 */
#include "game/foundation/AnimateText.h"

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"

namespace game {

void AnimateText::OnStart() {
    txt = GetComponent<engine::Text>();
    old_AplhaValue = alphaValue;
    old_Position = GetTransform().Position();
    remembered_ = true;
}

void AnimateText::OnUpdate() {
    if (alphaValue <= 0.0f) return;
    const float dt = engine::Time::DeltaTime();
    engine::Transform& t = GetTransform();
    // The climb is speed times lifetime: at 100 units per second, an alphaValue of 0.5 gives about
    // 50 units.
    t.SetPosition(t.Position() + engine::Vec3{0.0f, moveSpeed * dt, 0.0f});
    alphaValue -= dt;
    if (txt) txt->SetAlpha(alphaValue);
    if (alphaValue < 0.0f) Object().SetActive(false);
}

void AnimateText::OnDisable() {
    if (!remembered_) return;
    alphaValue = old_AplhaValue;
    GetTransform().SetPosition(old_Position);
}

REFLECT_COMPONENT(AnimateText, FIELDS(moveSpeed, alphaValue), RULES(Between(alphaValue, 0, 1)));

}  // namespace game
