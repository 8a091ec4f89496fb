#pragma once
// Typed value tweens over a getter and a setter: the value types a tween can animate and how each interpolates.
// float, Vec2, Vec3, Vec4 and Color interpolate channel-wise (unclamped, so overshooting eases overshoot); Quat
// interpolates along the shorter arc (spherical), and "relative" and "incremental" compose rotations.

#include <concepts>
#include <functional>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenPlugin.h"

namespace engine {

template <class T>
struct TweenValueTraits;

/// Channel-wise types with + - and * float.
template <class T>
struct LinearTweenValueTraits {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Offset(const T& base, const T& by) { return base + by; }
    static T Change(const T& from, const T& to) { return to - from; }
    static T Repeat(const T& value, const T& change, int times) { return value + change * static_cast<float>(times); }
};
template <>
struct TweenValueTraits<float> : LinearTweenValueTraits<float> {};
template <>
struct TweenValueTraits<Vec2> : LinearTweenValueTraits<Vec2> {};
template <>
struct TweenValueTraits<Vec3> : LinearTweenValueTraits<Vec3> {};
template <>
struct TweenValueTraits<Vec4> : LinearTweenValueTraits<Vec4> {};

template <>
struct TweenValueTraits<Color> {
    static Color Lerp(const Color& a, const Color& b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static Color Offset(const Color& base, const Color& by) {
        return {base.r + by.r, base.g + by.g, base.b + by.b, base.a + by.a};
    }
    static Color Change(const Color& from, const Color& to) {
        return {to.r - from.r, to.g - from.g, to.b - from.b, to.a - from.a};
    }
    static Color Repeat(const Color& value, const Color& change, int times) {
        return Lerp(value, Offset(value, change), static_cast<float>(times));
    }
};

template <>
struct TweenValueTraits<Quat> {
    static Quat Lerp(const Quat& a, const Quat& b, float t) { return math::SlerpUnclamped(a, b, t); }
    /// Relative rotations turn about the start's own axes.
    static Quat Offset(const Quat& base, const Quat& by) { return math::Normalize(base * by); }
    static Quat Change(const Quat& from, const Quat& to) { return math::Normalize(to * math::Inverse(from)); }
    static Quat Repeat(const Quat& value, const Quat& change, int times) {
        Quat q = value;
        for (int i = 0; i < times; ++i) q = change * q;
        return math::Normalize(q);
    }
};

/// The types Tweens::To and Tweens::Value accept.
template <class T>
concept TweenValue = requires(const T& a, float t) {
    { TweenValueTraits<T>::Lerp(a, a, t) } -> std::same_as<T>;
};

/// A value tween's plugin: reads the start through the getter at startup, writes through the setter.
template <TweenValue T>
class ValueTweenPlugin final : public TweenPlugin {
public:
    using Traits = TweenValueTraits<T>;
    ValueTweenPlugin(std::function<T()> getter, std::function<void(T)> setter, T endValue)
        : getter_(std::move(getter)),
          setter_(std::move(setter)),
          endGiven_(endValue),
          start_(endValue),
          end_(endValue),
          change_(Traits::Change(endValue, endValue)) {}

    void Startup() override {
        if (fromApplied_) return;
        start_ = getter_();
        end_ = relative_ ? Traits::Offset(start_, endGiven_) : endGiven_;
        change_ = Traits::Change(start_, end_);
    }
    void Apply(float t, int increment) override {
        if (increment == 0) {
            setter_(Traits::Lerp(start_, end_, t));
            return;
        }
        setter_(Traits::Lerp(Traits::Repeat(start_, change_, increment), Traits::Repeat(end_, change_, increment), t));
    }
    void SetRelative(bool relative) override { relative_ = relative; }
    bool MakeFrom(bool relative) override {
        const T present = getter_();
        start_ = relative ? Traits::Offset(present, endGiven_) : endGiven_;
        end_ = present;
        change_ = Traits::Change(start_, end_);
        fromApplied_ = true;
        setter_(start_);
        return true;
    }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T endGiven_;
    T start_;
    T end_;
    T change_;
    bool relative_ = false;
    bool fromApplied_ = false;
};

}  // namespace engine
