/*
 * Each frame takes a share of the text's remaining alpha, moves the object, and destroys it once
 * the alpha is low enough. Without a text mesh nothing happens after the warning at start.
 */
#include "game/cover/HitText.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/TextMesh.h"

namespace game {

namespace {
/// At or below this alpha the text is gone.
constexpr float kGoneAlpha = 0.1f;
}  // namespace

void HitText::OnStart() {
    _text = GetComponent<engine::TextMesh>();
    if (!_text) engine::Log::Warning("HitText on {}: no TextMesh; the text neither fades nor rises", Object().Path());
}

void HitText::OnUpdate() {
    if (!_text || _text->color.a <= 0.0f) return;
    const float dt = engine::Time::DeltaTime();
    const float step = std::clamp(fadeSpeed * dt, 0.0f, 1.0f);
    // With fadeSpeed 2 and frames of 0.1 s alpha runs 1, 0.8, 0.64. While the step is below 1 it
    // never reaches zero, hence the threshold.
    _text->color.a += (0.0f - _text->color.a) * step;
    GetTransform().Translate(engine::Vec3(0.0f, moveSpeed * dt, 0.0f), engine::Transform::Space::Self);
    if (_text->color.a <= kGoneAlpha) engine::Destroy(Object());
}

REFLECT_COMPONENT(HitText, FIELDS(_text, fadeSpeed, moveSpeed), RULES(AtLeast(fadeSpeed, 0)));

}  // namespace game
