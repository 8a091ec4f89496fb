#include "game/cover/EnemyHealthCanvas.h"

#include <cmath>
#include <string>

#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void EnemyHealthCanvas::OnStart() {
    cam = engine::Camera::Main();
    // The fill starts full (its default). It is not reset here: the enemy hides the canvas before it starts, and
    // the first hit shows it and sets the fill in the same frame, before this start runs.
    UpdateValue();
}

void EnemyHealthCanvas::OnLateUpdate() {
    if (!cam) return;
    GetTransform().SetForward(cam->GetTransform().Forward());
}

void EnemyHealthCanvas::UpdateValue() {
    if (healthImage) healthImage->SetFillAmount(fillValue);
}

void EnemyHealthCanvas::HealthEffected(float currentHealthValue, float totalHealth) {
    fillValue = totalHealth != 0.0f ? currentHealthValue / totalHealth : 0.0f;
    UpdateValue();
    const int shown = currentHealthValue <= 0.0f ? 1 : static_cast<int>(std::floor(currentHealthValue / 10.0f));
    if (healthAmount) healthAmount->text = std::to_string(shown);
}

void EnemyHealthCanvas::EnableHealth() {
    if (healthImage) healthImage->SetAlpha(1.0f);
    if (warningImage) warningImage->SetAlpha(0.0f);
}

void EnemyHealthCanvas::EnableWarning() {
    if (healthImage) healthImage->SetAlpha(0.0f);
    if (warningImage) warningImage->SetAlpha(1.0f);
}

REFLECT_COMPONENT(EnemyHealthCanvas, FIELDS(healthImage, warningImage, healthAmount, fillValue, cam),
                  RULES(Between(fillValue, 0, 1)), OPERATIONS(UpdateValue, EnableHealth, EnableWarning));

}  // namespace game
