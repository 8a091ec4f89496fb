/*
 * Animates a label for as long as its object is active. OnEnable stores the start position and
 * schedules DestroyMe, OnUpdate moves and fades, and both ways of hiding pass through Reset.
 */
#include "game/frontend/RewardText.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void RewardText::OnEnable() {
    // Taken at every enable, so a position not restored by Reset would become the new start.
    defaultPosition = GetTransform().LocalPosition();
    Invoke(&RewardText::DestroyMe, destroyAfter);
}

void RewardText::OnUpdate() {
    const float dt = engine::Time::DeltaTime();
    if (_timePassed <= fadeStartAfterSeconds) {
        _timePassed += dt;
    } else if (engine::Text* label = text.Get()) {
        const float alpha = label->Alpha();
        // Moves alpha a fraction of the way to 0: at fadeSpeed 5 and a 0.02 s frame it goes 1,
        // 0.9, 0.81. The clamp keeps a long frame from pushing it below 0.
        label->SetAlpha(alpha + (0.0f - alpha) * std::clamp(fadeSpeed * dt, 0.0f, 1.0f));
    }
    engine::Transform& transform = GetTransform();
    transform.SetPosition(transform.Position() + transform.Up() * (upSpeed * dt));
}

void RewardText::OnDisable() {
    CancelInvoke(&RewardText::DestroyMe);
    // Hidden early (its panel closed): put it back, or the next claim would start from where this one stopped.
    Reset();
}

void RewardText::SetText(const std::string& value) {
    if (text) text->text = value;
}

void RewardText::DestroyMe() {
    Reset();
    Object().SetActive(false);
}

void RewardText::Reset() {
    GetTransform().SetLocalPosition(defaultPosition);
    if (text) text->SetAlpha(1.0f);
    _timePassed = 0.0f;
}

REFLECT_COMPONENT(RewardText, FIELDS(text, upSpeed, destroyAfter, fadeSpeed, fadeStartAfterSeconds),
                  RULES(AtLeast(upSpeed, 0.0f), AtLeast(destroyAfter, 0.0f), AtLeast(fadeSpeed, 0.0f),
                        AtLeast(fadeStartAfterSeconds, 0.0f)),
                  OPERATIONS(SetText, DestroyMe, Reset));

}  // namespace game
