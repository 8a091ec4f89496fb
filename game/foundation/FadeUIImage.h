#pragma once
// FadeUIImage: fades a UI image out (and the active logo image with it), in real time, so it also runs while the
// game's time scale is 0. The level managers call FadeOut when a level starts.
//
// When enabled: takes the image on its object, makes it opaque, remembers as ActiveLogo the last image of `logo`
// that is active and enabled, and with `enableOnStart` starts the fade with `fadeSpeed` and `delay`.
//
// The fade (speed s in opacity units per second, delay d in real seconds): waits d; then every frame, while the
// opacity a is above `targetAlpha`, a -= s * real frame time, written to the image and, whole colour, to ActiveLogo;
// when a is no longer above `targetAlpha` the image's opacity is set to `targetAlpha` and, if the last a was below
// 0.1, the object deactivates. So FadeOut(2, 0) from opaque to 0 takes about 0.5 s.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/foundation/UpdateMode.h"

namespace game {

class FadeUIImage final : public engine::Component {
    SOAK_COMPONENT(FadeUIImage)
public:
    /// The image on this object, taken when enabled.
    engine::Ref<engine::Image> img;
    /// FadeOutRoutine deactivates the object once the group is transparent.
    bool disableOnFadeOut = false;
    /// The clock of FadeOutRoutine's steps.
    UpdateMode updateMode = UpdateMode::ScaledTime;
    /// Starts the fade when enabled.
    bool enableOnStart = false;
    /// Opacity units per second (the fade started when enabled; FadeOutRoutine's fraction per second).
    float fadeSpeed = 0.3f;
    /// Real seconds before the fade started when enabled. [>= 0]
    float delay = 0.0f;
    /// The group FadeOutRoutine fades. Optional.
    engine::Ref<engine::CanvasGroup> cg;
    /// Opacity the fade stops at. [0, 1]
    float targetAlpha = 0.0f;
    /// Carried for the scenes that set it; not used.
    bool hasInnerImages = false;
    /// Logo images; the last active one fades with the image.
    std::vector<engine::Ref<engine::Image>> logo;
    engine::Ref<engine::Image> ActiveLogo;

    /// Starts the fade with speed `timeToFade` (opacity units per second, not a duration) after
    /// `delayBeforeFading` real seconds.
    void FadeOut(float timeToFade, float delayBeforeFading);
    /// The canvas-group fade (start it with StartRoutine): waits the delay in real time, then every frame moves the
    /// group's opacity toward 0 by the fraction clamp(fadeSpeed * frame time, 0, 1) (frame time per updateMode);
    /// at 0 it deactivates the object when `disableOnFadeOut` and logs "plz fade". The first argument is not used.
    engine::Routine FadeOutRoutine(float timeToFade, float delayBeforeFading);

protected:
    void OnEnable() override;

private:
    engine::Routine Fading(float speed, float delaySeconds);
};

}  // namespace game
