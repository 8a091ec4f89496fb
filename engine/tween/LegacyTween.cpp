/*
 * Builds local-scale tweens that are tied to a scene object and share one id. Each scale-to first
 * kills what still runs on the object under that id, then makes a tween from a getter and setter
 * over the object's transform and passes it through Configure, which sets the target and id that
 * Stop and IsScaling search by. The single-axis forms share one helper and differ only in the axis
 * index.
 */
#include "engine/tween/LegacyTween.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

Tween Configure(Tween tween, SceneObject& object, Ease ease, float delay) {
    return tween.SetTarget(object)
        .SetId(std::string(LegacyTween::kScaleId))
        .SetLink(object, LinkBehaviour::PauseWhileInactive)
        .SetEase(ease)
        .SetDelay(delay);
}

Tween ScaleAxis(SceneObject& object, int axis, float value, float time, Ease ease, float delay) {
    // Must come before Configure gives the new tween the same target and id; afterwards it would
    // kill the new tween too.
    LegacyTween::Stop(object);
    // The lambdas outlive this call, so they hold a Ref and test it before each use.
    const Ref<Transform> ref(object.GetTransform());
    Tween tween = Tweens::To<float>([ref, axis] { return ref ? ref->LocalScale()[axis] : 0.0f; },
                                    [ref, axis](float v) {
                                        if (!ref) return;
                                        // Reads the scale afresh on each write, so changes made
                                        // elsewhere to the other axes survive: axis 1 with v = 2
                                        // turns (1, 1, 3) into (1, 2, 3).
                                        Vec3 s = ref->LocalScale();
                                        s[axis] = v;
                                        ref->SetLocalScale(s);
                                    },
                                    value, time);
    return Configure(tween, object, ease, delay);
}

}  // namespace

Tween LegacyTween::ScaleTo(SceneObject& object, Vec3 scale, float time, Ease ease, float delay) {
    Stop(object);
    const Ref<Transform> ref(object.GetTransform());
    Tween tween = Tweens::To<Vec3>([ref] { return ref ? ref->LocalScale() : math::One(); },
                                   [ref](Vec3 v) {
                                       if (ref) ref->SetLocalScale(v);
                                   },
                                   scale, time);
    return Configure(tween, object, ease, delay);
}

Tween LegacyTween::ScaleXTo(SceneObject& object, float x, float time, Ease ease, float delay) {
    return ScaleAxis(object, 0, x, time, ease, delay);
}
Tween LegacyTween::ScaleYTo(SceneObject& object, float y, float time, Ease ease, float delay) {
    return ScaleAxis(object, 1, y, time, ease, delay);
}
Tween LegacyTween::ScaleZTo(SceneObject& object, float z, float time, Ease ease, float delay) {
    return ScaleAxis(object, 2, z, time, ease, delay);
}

bool LegacyTween::IsScaling(SceneObject& object) {
    TweenSystem* system = TweenSystem::Find();
    // Without a tween system there is nothing to count, so the answer is false.
    return system && system->Count(object, kScaleId) > 0;
}

void LegacyTween::Stop(SceneObject& object) {
    Tweens::KillById(object, kScaleId);
}

}  // namespace engine
