/*
 * Turns button presses into sideways lean and speed changes on a spline follower. The lean
 * handlers only set flags; the per-frame update reads them and moves the follower's offset and
 * roll, so a lean spans many frames. The speed handler writes to the follower at once. Start-up
 * must run before the first speed press, because it stores the speed that the cycle returns to.
 */
#include "game/story/Movement.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/packages/SplineFollower.h"
#include "engine/ui/Text.h"
#include "game/foundation/SoundAndMusicController.h"

namespace game {
namespace {

SoundAndMusicController* Sounds() {
    return SoundAndMusicController::Instance.Get();
}

/// Moves `from` by the fraction `t` of the shorter way round to `to`, in degrees.
float LerpAngle(float from, float to, float t) {
    // fmod keeps the sign, so delta lies between -360 and 360 before the two corrections bring it
    // within half a turn. From 315 to 45, -270 becomes +90, and the roll passes through 360
    // instead of swinging back. The result is not wrapped.
    float delta = std::fmod(to - from, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    if (delta < -180.0f) delta += 360.0f;
    return from + delta * t;
}

}  // namespace

void Movement::OnEnable() {
    if (SoundAndMusicController* sounds = Sounds()) sounds->playwater_slideSound();
}

void Movement::OnDisable() {
    if (SoundAndMusicController* sounds = Sounds()) sounds->stopwater_slideSound();
}

void Movement::OnStart() {
    if (!_splineFollower) _splineFollower = engine::Ref<engine::SplineFollower>(GetComponent<engine::SplineFollower>());
    SetLabel("1");
    if (!_splineFollower) {
        engine::Log::Warning("Movement on {}: no spline follower; the slide controls do nothing", Object().Path());
        return;
    }
    // The default is read after this addition: an editor speed of 10 gives 12, then 14 and 15 on
    // the next presses, then 12 again.
    _splineFollower->followSpeed += 2.0f;
    _defaultSpeed = _splineFollower->followSpeed;
}

void Movement::OnUpdate() {
    if (!_splineFollower || (!_isLeft && !_isRight)) return;
    const engine::SplineFollower::Motion& motion = _splineFollower->motion;
    if (!motion.keepLocalPosition || !motion.keepLocalRotation) return;
    Lean(_isLeft ? -1.0f : 1.0f);
}

void Movement::Lean(float direction) {
    engine::SplineFollower::Motion& motion = _splineFollower->motion;
    const float x0 = motion.offset.x;
    const float target = direction * kLeanOffset;
    // Offset and roll share k. At 0.02 s per frame k is 0.1, so a lean from 0 first moves 0.02;
    // the clamp stops frames over 0.2 s from overshooting the edge.
    const float k = std::clamp(kLeanRate * engine::Time::DeltaTime(), 0.0f, 1.0f);
    motion.offset.x = x0 + (target - x0) * k;
    motion.rotationOffset.z = LerpAngle(motion.rotationOffset.z, direction * kLeanRoll, k);
    if (std::abs(target - x0) <= kLeanDone) {
        _isLeft = false;
        _isRight = false;
    }
}

void Movement::LeftButtonEnable() {
    if (SoundAndMusicController* sounds = Sounds()) sounds->PlayButtonClickSound();
    // Clearing the opposite flag lets the latest press win, since the update prefers left when
    // both are set.
    _isRight = false;
    _isLeft = true;
}

void Movement::RightButtonEnable() {
    if (SoundAndMusicController* sounds = Sounds()) sounds->PlayButtonClickSound();
    _isLeft = false;
    _isRight = true;
}

void Movement::LeftButtonDisable() {
    _isLeft = false;
    _isRight = false;
}

void Movement::RightButtonDisable() {
    _isLeft = false;
    _isRight = false;
}

void Movement::SpeedBoaster() {
    if (SoundAndMusicController* sounds = Sounds()) sounds->PlayButtonClickSound();
    if (!_splineFollower) return;
    switch (_counterSpeed) {
        case 0:
            SetLabel("2");
            _splineFollower->followSpeed += 2.0f;
            _counterSpeed = 1;
            break;
        case 1:
            SetLabel("3");
            _splineFollower->followSpeed += 1.0f;
            _counterSpeed = 3;
            break;
        default:
            SetLabel("1");
            // Assigning the stored speed, not subtracting the steps, also recovers from an
            // unexpected counter value.
            _splineFollower->followSpeed = _defaultSpeed;
            _counterSpeed = 0;
            break;
    }
}

void Movement::SetLabel(const char* label) const {
    if (buttonText) buttonText->text = label;
}

REFLECT_COMPONENT(Movement, FIELDS(_splineFollower, _isRight, _isLeft, buttonText, _counterSpeed, _defaultSpeed),
                  OPERATIONS(LeftButtonEnable, LeftButtonDisable, RightButtonEnable, RightButtonDisable, SpeedBoaster));

}  // namespace game
