#pragma once
// LegacyTween: the small scale-to facade a few older scene components use, on the same TweenSystem.
//
// Rules (they differ from Tweens on purpose):
//  - One scale tween per object: a new scale-to on an object kills the running one (without completing it) and
//    starts from the scale the object has now. So a scale-to started every frame keeps
//    retargeting from where the last one got to, and only the newest runs.
//  - Default ease OutExpo; scaled time; local scale.
//  - The tween's target is the object (Tweens::Kill(object) stops it; Tweens::Kill(transform) does not), it stands
//    still while the object is inactive in the hierarchy and ends silently when the object is destroyed.

#include <string_view>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class SceneObject;

class LegacyTween {
public:
    static constexpr Ease kDefaultEase = Ease::OutExpo;
    /// The id its scale tweens carry (Tween::SetId).
    static constexpr std::string_view kScaleId = "LegacyTween.Scale";

    /// Scales `object` (local scale) to `scale` over `time` seconds after `delay` seconds.
    static Tween ScaleTo(SceneObject& object, Vec3 scale, float time, Ease ease = kDefaultEase, float delay = 0.0f);
    /// Scales one axis only; the other two keep whatever they have.
    static Tween ScaleXTo(SceneObject& object, float x, float time, Ease ease = kDefaultEase, float delay = 0.0f);
    static Tween ScaleYTo(SceneObject& object, float y, float time, Ease ease = kDefaultEase, float delay = 0.0f);
    static Tween ScaleZTo(SceneObject& object, float z, float time, Ease ease = kDefaultEase, float delay = 0.0f);

    /// Whether `object` has a scale tween of this facade running (or waiting on its delay).
    static bool IsScaling(SceneObject& object);
    /// Kills the object's scale tween, where it is.
    static void Stop(SceneObject& object);
};

}  // namespace engine
