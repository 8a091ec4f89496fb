/*
 * Holds two separate fades, both coroutines that wait in real time and then step once per frame.
 * Fading lowers the image's opacity in a straight line and is started by FadeOut, also from
 * OnEnable. FadeOutRoutine eases a canvas group instead and is run by its caller. References are
 * tested again after waits, since their objects can go away meanwhile.
 */
#include "game/foundation/FadeUIImage.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace game {

namespace {

/// A fade that ends below this opacity deactivates the object.
constexpr float kHiddenBelow = 0.1f;

}  // namespace

void FadeUIImage::OnEnable() {
    img = GetComponent<engine::Image>();
    if (img) img->SetAlpha(1.0f);
    // Active and enabled by their flags: the logos below this object are enabled after it within one batch.
    for (const auto& image : logo)
        if (image && image->Enabled() && image->Object().ActiveInHierarchy()) ActiveLogo = image;
    if (enableOnStart) FadeOut(fadeSpeed, delay);
}

void FadeUIImage::FadeOut(float timeToFade, float delayBeforeFading) {
    StartRoutine(Fading(timeToFade, delayBeforeFading));
}

engine::Routine FadeUIImage::Fading(float speed, float delaySeconds) {
    co_await engine::WaitRealtime(delaySeconds);
    if (!img) {
        engine::Log::Warning("FadeUIImage on {}: no Image to fade", Object().Path());
        co_return;
    }
    engine::Color c = img->color;
    while (c.a > targetAlpha) {
        // At speed 0.5 and a frame of 0.02 s the opacity drops by 0.01.
        c.a -= speed * engine::Time::UnscaledDeltaTime();
        if (!img) co_return;
        img->color = c;
        if (ActiveLogo) ActiveLogo->color = c;
        co_await engine::NextFrame();
    }
    if (!img) co_return;
    // Removes the overshoot of the last step. An image that began below the target skips the loop
    // and is raised to it here.
    img->SetAlpha(targetAlpha);
    if (c.a < kHiddenBelow) Object().SetActive(false);
}

engine::Routine FadeUIImage::FadeOutRoutine(float /*timeToFade*/, float delayBeforeFading) {
    co_await engine::WaitRealtime(delayBeforeFading);
    if (!cg) {
        engine::Log::Warning("FadeUIImage on {}: no CanvasGroup to fade", Object().Path());
        co_return;
    }
    while (cg && cg->alpha > 0.0f) {
        const float dt =
            updateMode == UpdateMode::UnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
        // The clamp keeps a long frame from overshooting past 0. With fadeSpeed 0.3 and a 0.02 s
        // frame, t is 0.006 and opacity 1 becomes 0.994.
        const float t = std::clamp(fadeSpeed * dt, 0.0f, 1.0f);
        cg->alpha += (0.0f - cg->alpha) * t;
        co_await engine::NextFrame();
    }
    if (disableOnFadeOut) Object().SetActive(false);
    engine::Log::Info("plz fade");
}

REFLECT_COMPONENT(FadeUIImage,
                  FIELDS(disableOnFadeOut, updateMode, enableOnStart, fadeSpeed, delay, cg, targetAlpha, hasInnerImages,
                         logo),
                  RULES(AtLeast(delay, 0), Between(targetAlpha, 0, 1)));

}  // namespace game
