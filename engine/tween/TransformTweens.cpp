/*
 * Builds tweens that animate a transform's position, rotation or scale. Plain moves, scales and
 * quaternion turns give Tweens::To a getter, a setter and an end value, with one template behind
 * the single-axis forms. Punches, shakes and the look-at turn use Tweens::Custom instead: its
 * first callback records the starting pose in state shared with the second, which writes the pose
 * for a given progress, so the first has to run before the second. Many of the public functions
 * only choose a channel, an axis or a space and forward to the helpers in the unnamed namespace.
 */
#include "engine/tween/TransformTweens.h"

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShapes.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Which part of the pose a punch or shake adds to.
enum class Channel { Position, Rotation, Scale };

// Read and Write must use the same local property for a channel, since punches and shakes write
// back what was read here plus an offset.
Vec3 Read(const Transform& t, Channel c) {
    switch (c) {
        case Channel::Position: return t.LocalPosition();
        case Channel::Rotation: return t.LocalEulerAngles();
        case Channel::Scale: return t.LocalScale();
    }
    // The three enumerators all return above; this gives the function a result for any other
    // value.
    return math::Zero();
}

void Write(Transform& t, Channel c, Vec3 v) {
    switch (c) {
        case Channel::Position: t.SetLocalPosition(v); break;
        case Channel::Rotation: t.SetLocalEulerAngles(v); break;
        case Channel::Scale: t.SetLocalScale(v); break;
    }
}

/// Reads one axis of a vector property and writes it back keeping the other two.
template <Vec3 (Transform::*Get)() const, void (Transform::*Set)(Vec3)>
Tween AxisTween(Transform& transform, int axis, float to, float duration) {
    return Tweens::To(
        transform, [axis](Transform& t) { return (t.*Get)()[axis]; },
        [axis](Transform& t, float v) {
            // Fetches the whole vector on every write, so DoMoveX and DoMoveY can run together on
            // one transform: each changes its own component and keeps the other's latest value.
            Vec3 p = (t.*Get)();
            p[axis] = v;
            (t.*Set)(p);
        },
        to, duration);
}

/// A tween that turns from the start rotation by the Euler angles it animates from 0 to `by`, about the world
/// axes (before the start) or the local ones (after it).
Tween AxisAddRotation(Transform& transform, Vec3 by, float duration, bool local, bool worldAxes) {
    // Shared by the getter and the setter, both of which outlive this call.
    auto base = std::make_shared<Quat>(math::Identity());
    // Reading the start value has a side effect: it records the rotation to turn from and reports
    // zero, so the tween runs from 0 to `by`. Another read halfway through the turn would make the
    // turned pose the new base.
    auto get = [base, local](Transform& t) {
        *base = local ? t.LocalRotation() : t.Rotation();
        return math::Zero();
    };
    // The angles are what is animated, not the quaternion, so full turns are kept: with `by` = (0,
    // 720, 0), v.y passes 360 on its way to 720 and the transform turns twice.
    auto set = [base, local, worldAxes](Transform& t, Vec3 v) {
        // The right factor of a quaternion product applies first. Euler * base therefore turns the
        // finished base about fixed axes, and base * Euler turns about the transform's own axes.
        // When `local` is set the base is relative to the parent, so the fixed axes are the
        // parent's.
        const Quat q = worldAxes ? math::Euler(v) * *base : *base * math::Euler(v);
        if (local)
            t.SetLocalRotation(q);
        else
            t.SetRotation(q);
    };
    return Tweens::To<Transform, Vec3>(transform, get, set, by, duration);
}

// FastBeyond360 animates raw Euler angles, so going from 0 to 720 turns twice. Fast makes a
// quaternion of the goal first, where 0 and 720 are the same rotation and the number of turns is
// lost. The two add modes treat `toEuler` as an amount to turn by, not as a goal.
Tween Rotate(Transform& transform, Vec3 toEuler, float duration, RotateMode mode, bool local) {
    switch (mode) {
        case RotateMode::FastBeyond360:
            return Tweens::To(
                transform, [local](Transform& t) { return local ? t.LocalEulerAngles() : t.EulerAngles(); },
                [local](Transform& t, Vec3 v) {
                    if (local)
                        t.SetLocalEulerAngles(v);
                    else
                        t.SetEulerAngles(v);
                },
                toEuler, duration);
        case RotateMode::WorldAxisAdd: return AxisAddRotation(transform, toEuler, duration, local, true);
        case RotateMode::LocalAxisAdd: return AxisAddRotation(transform, toEuler, duration, local, false);
        case RotateMode::Fast: break;
    }
    return local ? DoLocalRotateQuaternion(transform, math::Euler(toEuler), duration)
                 : DoRotateQuaternion(transform, math::Euler(toEuler), duration);
}

// The ease is Linear because the punch shape already has its own swing over t; another curve would
// distort its timing.
Tween Punch(Transform& transform, Channel channel, Vec3 punch, float duration, int vibrato, float elasticity) {
    const Ref<Transform> ref(transform);
    // Gives the update a valid start from the beginning. The start callback reads the channel
    // again, so a pose changed between creation and start is taken into account.
    auto start = std::make_shared<Vec3>(Read(transform, channel));
    return Tweens::Custom(
               duration,
               [ref, start, channel] {
                   if (ref) *start = Read(*ref, channel);
               },
               [ref, start, channel, punch, vibrato, elasticity](float t) {
                   // Adds the offset to the recorded start, not to the current pose, so offsets do
                   // not pile up from one update to the next. Anything else that writes this
                   // channel meanwhile is overwritten.
                   if (ref) Write(*ref, channel, *start + TweenShapes::Punch(punch, t, vibrato, elasticity));
               })
        .SetTarget(transform)
        .SetEase(Ease::Linear);
}

Tween Shake(Transform& transform, Channel channel, float duration, Vec3 strength, int vibrato, float randomness,
            bool fadeOut) {
    // Filled by the start callback. Until then `start` is zero and `points` is empty, so an update
    // before it would not work from the real pose.
    struct State {
        Vec3 start{0.0f};
        std::vector<Vec3> points;
    };
    const Ref<Transform> ref(transform);
    auto state = std::make_shared<State>();
    return Tweens::Custom(
               duration,
               [ref, state, channel, duration, strength, vibrato, randomness, fadeOut] {
                   if (!ref) return;
                   state->start = Read(*ref, channel);
                   // The points are drawn here and not when the tween is made, so a shake whose
                   // start callback never runs takes nothing from the random source, and each run
                   // of the callback draws a new set.
                   state->points = TweenShapes::ShakePoints(ref->GetEngine().Random(), duration, strength, vibrato,
                                                            randomness, fadeOut);
               },
               [ref, state, channel](float t) {
                   if (ref) Write(*ref, channel, state->start + TweenShapes::SampleShake(state->points, t));
               })
        .SetTarget(transform)
        .SetEase(Ease::Linear);
}

}  // namespace

Tween DoMove(Transform& transform, Vec3 to, float duration) {
    return Tweens::To(
        transform, [](Transform& t) { return t.Position(); }, [](Transform& t, Vec3 v) { t.SetPosition(v); }, to,
        duration);
}
// Holds y and z in world space; under a rotated parent, changing world x alone can change all
// three local components.
Tween DoMoveX(Transform& transform, float to, float duration) {
    return AxisTween<&Transform::Position, &Transform::SetPosition>(transform, 0, to, duration);
}
Tween DoMoveY(Transform& transform, float to, float duration) {
    return AxisTween<&Transform::Position, &Transform::SetPosition>(transform, 1, to, duration);
}
Tween DoMoveZ(Transform& transform, float to, float duration) {
    return AxisTween<&Transform::Position, &Transform::SetPosition>(transform, 2, to, duration);
}

Tween DoLocalMove(Transform& transform, Vec3 to, float duration) {
    return Tweens::To(
        transform, [](Transform& t) { return t.LocalPosition(); }, [](Transform& t, Vec3 v) { t.SetLocalPosition(v); },
        to, duration);
}
// Animates x in the parent's space, so a parent that moves meanwhile carries the transform along.
Tween DoLocalMoveX(Transform& transform, float to, float duration) {
    return AxisTween<&Transform::LocalPosition, &Transform::SetLocalPosition>(transform, 0, to, duration);
}
Tween DoLocalMoveY(Transform& transform, float to, float duration) {
    return AxisTween<&Transform::LocalPosition, &Transform::SetLocalPosition>(transform, 1, to, duration);
}
Tween DoLocalMoveZ(Transform& transform, float to, float duration) {
    return AxisTween<&Transform::LocalPosition, &Transform::SetLocalPosition>(transform, 2, to, duration);
}

Tween DoRotate(Transform& transform, Vec3 toEuler, float duration, RotateMode mode) {
    return Rotate(transform, toEuler, duration, mode, false);
}
Tween DoLocalRotate(Transform& transform, Vec3 toEuler, float duration, RotateMode mode) {
    return Rotate(transform, toEuler, duration, mode, true);
}

Tween DoRotateQuaternion(Transform& transform, Quat to, float duration) {
    return Tweens::To(
        transform, [](Transform& t) { return t.Rotation(); }, [](Transform& t, Quat q) { t.SetRotation(q); }, to,
        duration);
}
Tween DoLocalRotateQuaternion(Transform& transform, Quat to, float duration) {
    return Tweens::To(
        transform, [](Transform& t) { return t.LocalRotation(); }, [](Transform& t, Quat q) { t.SetLocalRotation(q); },
        to, duration);
}

Tween DoLookAt(Transform& transform, Vec3 worldPoint, float duration, Vec3 up) {
    struct State {
        Quat from = math::Identity();
        Quat to = math::Identity();
    };
    const Ref<Transform> ref(transform);
    auto state = std::make_shared<State>();
    return Tweens::Custom(
               duration,
               [ref, state, worldPoint, up] {
                   if (!ref) return;
                   state->from = ref->Rotation();
                   // Taken once at the start: the goal rotation does not follow if the transform
                   // moves during the turn.
                   const Vec3 direction = worldPoint - ref->Position();
                   // A point exactly at the transform's position gives a zero vector, which has no
                   // direction to look along. The start rotation then serves as the goal too, and
                   // the transform does not turn.
                   state->to = math::SqrMagnitude(direction) > 0.0f ? math::LookRotation(direction, up) : state->from;
               },
               [ref, state](float t) {
                   // Unclamped because eased progress can leave [0, 1]: OutBack goes past 1, and
                   // the turn swings beyond the goal before it settles there.
                   if (ref) ref->SetRotation(math::SlerpUnclamped(state->from, state->to, t));
               })
        .SetTarget(transform);
}

Tween DoScale(Transform& transform, Vec3 to, float duration) {
    return Tweens::To(
        transform, [](Transform& t) { return t.LocalScale(); }, [](Transform& t, Vec3 v) { t.SetLocalScale(v); }, to,
        duration);
}
// Sets all three axes to the same goal, so a start of (1, 2, 1) with `uniform` = 3 ends at (3, 3,
// 3) and loses its proportions.
Tween DoScale(Transform& transform, float uniform, float duration) {
    return DoScale(transform, Vec3{uniform, uniform, uniform}, duration);
}
Tween DoScaleX(Transform& transform, float to, float duration) {
    return AxisTween<&Transform::LocalScale, &Transform::SetLocalScale>(transform, 0, to, duration);
}
Tween DoScaleY(Transform& transform, float to, float duration) {
    return AxisTween<&Transform::LocalScale, &Transform::SetLocalScale>(transform, 1, to, duration);
}
Tween DoScaleZ(Transform& transform, float to, float duration) {
    return AxisTween<&Transform::LocalScale, &Transform::SetLocalScale>(transform, 2, to, duration);
}

Tween DoPunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(transform, Channel::Position, punch, duration, vibrato, elasticity);
}
// The offset is added angle by angle, not combined as a rotation: a start of (0, 90, 0) with an
// offset of (0, 0, 10) writes (0, 90, 10).
Tween DoPunchRotation(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(transform, Channel::Rotation, punch, duration, vibrato, elasticity);
}
Tween DoPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(transform, Channel::Scale, punch, duration, vibrato, elasticity);
}

Tween DoShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    return Shake(transform, Channel::Position, duration, strength, vibrato, randomness, fadeOut);
}
Tween DoShakePosition(Transform& transform, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return Shake(transform, Channel::Position, duration, Vec3{strength}, vibrato, randomness, fadeOut);
}
Tween DoShakeRotation(Transform& transform, float duration, Vec3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    return Shake(transform, Channel::Rotation, duration, strength, vibrato, randomness, fadeOut);
}
Tween DoShakeRotation(Transform& transform, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    return Shake(transform, Channel::Rotation, duration, Vec3{strength}, vibrato, randomness, fadeOut);
}
// Offsets are added to the start scale, not multiplied with it, so an offset of 0.5 doubles a
// scale of 0.5 but adds only a tenth to a scale of 5.
Tween DoShakeScale(Transform& transform, float duration, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(transform, Channel::Scale, duration, strength, vibrato, randomness, fadeOut);
}
Tween DoShakeScale(Transform& transform, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(transform, Channel::Scale, duration, Vec3{strength}, vibrato, randomness, fadeOut);
}

}  // namespace engine
