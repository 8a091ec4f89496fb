#pragma once
// Tween shortcuts for a Transform. Each returns the new tween with the transform as its target, so
// Tweens::Kill(transform) stops them; once the transform's object is destroyed they stop silently.
// World-space moves and rotations write the world pose, the Local ones the local pose. Durations in seconds.
// Defaults: OutQuad ease (punches and shakes: Linear), scaled time.

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Transform;

Tween DoMove(Transform& transform, Vec3 to, float duration);
Tween DoMoveX(Transform& transform, float to, float duration);
Tween DoMoveY(Transform& transform, float to, float duration);
Tween DoMoveZ(Transform& transform, float to, float duration);
Tween DoLocalMove(Transform& transform, Vec3 to, float duration);
Tween DoLocalMoveX(Transform& transform, float to, float duration);
Tween DoLocalMoveY(Transform& transform, float to, float duration);
Tween DoLocalMoveZ(Transform& transform, float to, float duration);

/// To Euler angles (degrees), turning as `mode` says.
Tween DoRotate(Transform& transform, Vec3 toEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DoLocalRotate(Transform& transform, Vec3 toEuler, float duration, RotateMode mode = RotateMode::Fast);
/// The shorter way to `to`.
Tween DoRotateQuaternion(Transform& transform, Quat to, float duration);
Tween DoLocalRotateQuaternion(Transform& transform, Quat to, float duration);
/// Turns until the forward axis points at `worldPoint` (as seen from where the transform is when it starts).
Tween DoLookAt(Transform& transform, Vec3 worldPoint, float duration, Vec3 up = math::Up());

/// Local scale.
Tween DoScale(Transform& transform, Vec3 to, float duration);
Tween DoScale(Transform& transform, float uniform, float duration);
Tween DoScaleX(Transform& transform, float to, float duration);
Tween DoScaleY(Transform& transform, float to, float duration);
Tween DoScaleZ(Transform& transform, float to, float duration);

/// Punches swing out by `punch` and back to the start, `vibrato` times, (see TweenShapes::Punch). Position and scale
/// punches add to the local position and scale; rotation punches add degrees to the local Euler angles.
Tween DoPunchPosition(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DoPunchRotation(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
Tween DoPunchScale(Transform& transform, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

/// Shakes move through random points around the start and end on it (see TweenShapes::ShakePoints); the points
/// come from the engine's seeded random source when the shake starts. Strength per axis: units (position, scale)
/// or degrees (rotation). [randomness 0..180]
Tween DoShakePosition(Transform& transform, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);
Tween DoShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DoShakeRotation(Transform& transform, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.0f,
                      bool fadeOut = true);
Tween DoShakeRotation(Transform& transform, float duration, float strength = 90.0f, int vibrato = 10,
                      float randomness = 90.0f, bool fadeOut = true);
Tween DoShakeScale(Transform& transform, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.0f,
                   bool fadeOut = true);
Tween DoShakeScale(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                   float randomness = 90.0f, bool fadeOut = true);

}  // namespace engine
