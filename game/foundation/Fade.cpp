/*
 * Runs one coroutine that owns the fade: it reads the opacity once, then counts its own copy down
 * and writes it to the image.
 */
#include "game/foundation/Fade.h"

#include "engine/content/Reflect.h"

namespace game {

namespace {

constexpr float kStep = 0.05f;        ///< opacity removed per step
constexpr double kStepSeconds = 0.2;  ///< scaled seconds between steps

}  // namespace

void Fade::OnStart() {
    image = GetComponent<engine::Image>();
    if (image) StartRoutine(Stepping());
}

engine::Routine Fade::Stepping() {
    float alpha = image->Alpha();
    while (alpha > 0.0f) {
        // The image can be destroyed during the wait, so it is tested again before each write.
        // From 0.12 the values set are 0.12, 0.07 and 0.02.
        if (!image) co_return;
        image->SetAlpha(alpha);
        co_await engine::Wait(kStepSeconds);
        alpha -= kStep;
    }
}

REFLECT_COMPONENT(Fade);

}  // namespace game
