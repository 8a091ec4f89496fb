/*
 * Turns the component's content fields into a running tween. A table shared by all instances maps
 * a kind name to a builder; the builder makes only the motion, then CreateTween adds delay, ease,
 * loops, link and callbacks and keeps the handle in tween_. The control methods forward to that
 * handle, and Play and Restart first build a new tween when it is dead. A kind must be registered
 * before a component that names it wakes, or that wake only logs a warning.
 */
#include "engine/tween/TweenAnimation.h"

#include <map>
#include <utility>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

REFLECT_COMPONENT(engine::TweenAnimation,
                  FIELDS(animationType, target, duration, delay, easeType, loops, loopType, endValueFloat, endValueV3,
                         endValueColor, uniformScale, rotateMode, vibrato, elasticity, randomness, isRelative, isFrom,
                         ignoreTimeScale, autoPlay, autoKill, onStart, onComplete),
                  OPERATIONS(Play, Pause, Restart, Rewind, Complete, Kill, CreateTween));

namespace engine {
namespace {

// Null for an object that is neither a scene object nor a component. OnTransform turns that into
// an inactive handle, which CreateTween reports.
Transform* TransformOf(EngineObject& target) {
    if (auto* o = dynamic_cast<SceneObject*>(&target)) return &o->GetTransform();
    if (auto* c = dynamic_cast<Component*>(&target)) return &c->GetTransform();
    return nullptr;
}

/// A builder for the transform kinds.
TweenAnimation::Builder OnTransform(std::function<Tween(TweenAnimation&, Transform&)> build) {
    return [build = std::move(build)](TweenAnimation& a, EngineObject& target) -> Tween {
        Transform* t = TransformOf(target);
        return t ? build(a, *t) : Tween();
    };
}

std::map<std::string, TweenAnimation::Builder, std::less<>> MakeBuiltInKinds() {
    std::map<std::string, TweenAnimation::Builder, std::less<>> kinds;
    kinds["Move"] = OnTransform([](TweenAnimation& a, Transform& t) { return DoMove(t, a.endValueV3, a.duration); });
    kinds["LocalMove"] =
        OnTransform([](TweenAnimation& a, Transform& t) { return DoLocalMove(t, a.endValueV3, a.duration); });
    kinds["Rotate"] = OnTransform(
        [](TweenAnimation& a, Transform& t) { return DoRotate(t, a.endValueV3, a.duration, a.rotateMode); });
    kinds["LocalRotate"] = OnTransform(
        [](TweenAnimation& a, Transform& t) { return DoLocalRotate(t, a.endValueV3, a.duration, a.rotateMode); });
    kinds["Scale"] = OnTransform([](TweenAnimation& a, Transform& t) {
        return a.uniformScale ? DoScale(t, a.endValueFloat, a.duration) : DoScale(t, a.endValueV3, a.duration);
    });
    kinds["PunchPosition"] = OnTransform([](TweenAnimation& a, Transform& t) {
        return DoPunchPosition(t, a.endValueV3, a.duration, a.vibrato, a.elasticity);
    });
    kinds["PunchRotation"] = OnTransform([](TweenAnimation& a, Transform& t) {
        return DoPunchRotation(t, a.endValueV3, a.duration, a.vibrato, a.elasticity);
    });
    kinds["PunchScale"] = OnTransform([](TweenAnimation& a, Transform& t) {
        return DoPunchScale(t, a.endValueV3, a.duration, a.vibrato, a.elasticity);
    });
    // The shakes take the duration before the strength, the reverse of the punches above.
    kinds["ShakePosition"] = OnTransform([](TweenAnimation& a, Transform& t) {
        return DoShakePosition(t, a.duration, a.endValueV3, a.vibrato, a.randomness);
    });
    kinds["ShakeRotation"] = OnTransform([](TweenAnimation& a, Transform& t) {
        return DoShakeRotation(t, a.duration, a.endValueV3, a.vibrato, a.randomness);
    });
    kinds["ShakeScale"] = OnTransform([](TweenAnimation& a, Transform& t) {
        return DoShakeScale(t, a.duration, a.endValueV3, a.vibrato, a.randomness);
    });
    return kinds;
}

// The local static is filled on first use, so a RegisterKind call made during static
// initialisation still finds the built-in kinds in place and can replace them.
std::map<std::string, TweenAnimation::Builder, std::less<>>& Kinds() {
    static std::map<std::string, TweenAnimation::Builder, std::less<>> kinds = MakeBuiltInKinds();
    return kinds;
}

}  // namespace

// Tweens already built keep the motion they were made with; a replaced kind shows at the next
// CreateTween.
void TweenAnimation::RegisterKind(std::string name, Builder builder) {
    Kinds()[std::move(name)] = std::move(builder);
}

bool TweenAnimation::HasKind(std::string_view name) {
    return Kinds().find(name) != Kinds().end();
}

void TweenAnimation::OnWake() {
    CreateTween();
}

void TweenAnimation::OnDestroy() {
    tween_.Kill();
}

void TweenAnimation::CreateTween() {
    // The old tween is killed and the handle cleared first, so each early return below leaves an
    // inactive handle and not a stale one.
    tween_.Kill();
    tween_ = Tween();
    auto kind = Kinds().find(animationType);
    if (kind == Kinds().end()) {
        Log::Warning("TweenAnimation on {}: unknown animation type \"{}\"; nothing is animated", Object().Path(),
                     animationType);
        return;
    }
    // The negated test also catches NaN. The corrected value goes back into the field because the
    // builder reads it from there.
    if (!(duration >= 0.0f)) {
        Log::Warning("TweenAnimation on {}: duration {} is not >= 0; 0 is used", Object().Path(), duration);
        duration = 0.0f;
    }
    EngineObject* animated = target ? target.Get() : static_cast<EngineObject*>(&Object());
    Tween tween = kind->second(*this, *animated);
    if (!tween.IsActive()) {
        Log::Warning("TweenAnimation on {}: \"{}\" cannot animate its target", Object().Path(), animationType);
        return;
    }
    // The callbacks hold a Ref and test it, so they do not reach through a dangling this if the
    // component is gone when they run.
    const Ref<TweenAnimation> self = SelfRef<TweenAnimation>();
    tween.SetDelay(delay)
        .SetEase(easeType)
        .SetLoops(loops, loopType)
        .SetUpdate(ignoreTimeScale)
        .SetAutoKill(autoKill)
        .SetLink(*this)
        .SetRelative(isRelative)
        .OnStart([self] {
            if (self) self->onStart.Invoke();
        })
        .OnComplete([self] {
            if (self) self->onComplete.Invoke();
        });
    // From writes its value at once: with isFrom the object jumps to the end value here, even when
    // autoPlay is off and the tween stays paused.
    if (isFrom) tween.From(isRelative);
    if (!autoPlay) tween.Pause();
    tween_ = tween;
}

void TweenAnimation::Play() {
    if (!tween_.IsActive()) {
        CreateTween();
        // Needed because CreateTween leaves the tween paused when autoPlay is off. If nothing was
        // built the handle is inactive and this does nothing.
        tween_.Play();
        return;
    }
    tween_.Play();
}

void TweenAnimation::Pause() {
    tween_.Pause();
}

void TweenAnimation::Restart() {
    if (!tween_.IsActive()) {
        // A rebuilt tween reads its start from where the object is now, while restarting a live
        // one returns to the start it read before.
        CreateTween();
        tween_.Play();
        return;
    }
    tween_.Restart();
}

// Unlike Play and Restart this builds nothing, so it has no effect once the tween is dead.
void TweenAnimation::Rewind() {
    tween_.Rewind();
}

void TweenAnimation::Complete() {
    tween_.Complete();
}

void TweenAnimation::Kill() {
    tween_.Kill();
}

}  // namespace engine
