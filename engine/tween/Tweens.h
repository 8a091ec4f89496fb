#pragma once
// Tweens: making tweens and acting on them by target. See TweenSystem.h for the frame, the rule for two tweens on
// one property and what happens when a target is destroyed; Tween.h for the settings; Sequence.h for sequences.
//
// Generic value tweens read the start through a getter when they first play and write through a setter:
//   Tweens::To<float>([&] { return fov; }, [&](float v) { fov = v; }, 50.0f, 0.2f).SetEase(Ease::InOutSine);
// A shortcut for a component's property is one call: the target form checks the component is alive before every
// read and write, and makes the component the tween's target (so Tweens::Kill(camera) finds it):
//   Tween DoFieldOfView(Camera& c, float to, float d) {
//       return Tweens::To(c, [](Camera& x) { return x.fieldOfView; },
//                         [](Camera& x, float v) { x.fieldOfView = v; }, to, d);
//   }

#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class Tweens {
public:
    /// A tween of a value from its present value (read by `getter` at startup) to `endValue` over `duration` s.
    template <TweenValue T>
    static Tween To(std::type_identity_t<std::function<T()>> getter,
                    std::type_identity_t<std::function<void(T)>> setter, T endValue, float duration) {
        return Make(std::make_unique<ValueTweenPlugin<T>>(std::move(getter), std::move(setter), endValue), duration);
    }

    /// The same on a property of `target` (an object or component): target set, reads and writes skipped once
    /// it is gone (the tween then ends silently).
    template <class C, TweenValue T>
    requires std::is_base_of_v<EngineObject, C>
    static Tween To(C& target, std::type_identity_t<std::function<T(C&)>> getter,
                    std::type_identity_t<std::function<void(C&, T)>> setter, T endValue, float duration) {
        const Ref<C> ref(target);
        return To<T>(
                   [ref, get = std::move(getter)]() -> T {
                       C* c = ref.Get();
                       return c ? get(*c) : T{};
                   },
                   [ref, set = std::move(setter)](T value) {
                       if (C* c = ref.Get()) set(*c, value);
                   },
                   endValue, duration)
            .SetTarget(target);
    }

    /// A tween of a free value from `from` to `to`, handed to `onValue` every frame.
    template <TweenValue T>
    static Tween Value(T from, T to, float duration, std::type_identity_t<std::function<void(T)>> onValue) {
        return To<T>([from] { return from; }, std::move(onValue), to, duration);
    }

    /// A tween that calls `startup` when it first plays and `apply` with the eased progress every frame
    /// (punches, shakes and other shapes that are not a straight line between two values).
    static Tween Custom(float duration, std::function<void()> startup, std::function<void(float)> apply);

    /// Calls `callback` once after `delay` seconds (scaled unless `unscaled`); a tween, so it can be killed.
    static Tween DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);

    static Sequence NewSequence();

    // ---- By target: tweens and sequences made with SetTarget(target) (the shortcuts set it) that are not inside a
    // sequence. Each returns how many it acted on. ----
    /// Kills them without completing them, unless `complete`.
    static int Kill(TweenTarget target, bool complete = false);
    /// Kills those whose id (SetId) is `id`.
    static int KillById(TweenTarget target, std::string_view id, bool complete = false);
    /// Every tween and sequence.
    static int KillAll(bool complete = false);
    /// Jumps them to their end (OnComplete fires) and kills them; infinite loops are left alone.
    static int Complete(TweenTarget target);
    static int Pause(TweenTarget target);
    static int Play(TweenTarget target);
    /// Whether `target` has an alive tween (playing or paused).
    static bool IsTweening(TweenTarget target);
    /// Alive tweens and sequences (not counting tweens inside sequences).
    static int ActiveCount();

private:
    static Tween Make(std::unique_ptr<TweenPlugin> plugin, float duration);
};

}  // namespace engine
