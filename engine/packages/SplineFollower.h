#pragma once
// SplineFollower: carries its object along a SplineComputer at `followSpeed` units per second (scaled time;
// negative: backwards) while `follow` is on, from `startPercent`. Every frame the object is placed at the curve
// point plus the motion offsets:
//   position = point + right * offset.x + up * offset.y      (when motion.applyPosition)
//   rotation = the curve's frame * Euler(rotationOffset)     (when motion.applyRotation)
// With motion.keepLocalPosition (keepLocalRotation) the object's own position (rotation) relative to the curve
// frame, as it was when following started, is kept on top of that, so a rider placed above the spline stays there.
// The offsets, speed and flags may change at any time, and the spline's points may move: both are read every frame
// (with `follow` off the object stays at its percent but is still placed).
//
// Ends (wrapMode): Default stops at the end (endReached / beginningReached raised once on arrival); Loop goes on
// from the other end (raising the end event each lap); PingPong turns round.
// Events: `pointPassed(i)` when control point i is passed, `triggers` (percent marks with a direction, content
// bound calls and `triggerCrossed(i)`), and the end events (content: onEndReached / onBeginningReached).
// A missing or destroyed spline leaves the object where it is.

#include <string>
#include <vector>

#include "engine/content/EnumInfo.h"
#include "engine/core/BoundEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/packages/SplineComputer.h"

namespace engine {

enum class FollowWrap { Default, Loop, PingPong };
REFLECT_ENUM(FollowWrap, Default, Loop, PingPong);
enum class TriggerDirection { Forward, Backward, Both };
REFLECT_ENUM(TriggerDirection, Forward, Backward, Both);

class SplineFollower final : public Component {
    SOAK_COMPONENT(SplineFollower)
public:
    struct Motion {
        SOAK_RECORD(Motion)
        /// x sideways (right), y up, in units.
        Vec2 offset{0.0f, 0.0f};
        /// Degrees (Euler, applied in the curve frame).
        Vec3 rotationOffset{0.0f, 0.0f, 0.0f};
        bool applyPosition = true;
        bool applyRotation = true;
        bool keepLocalPosition = false;
        bool keepLocalRotation = false;
    };
    struct Trigger {
        SOAK_RECORD(Trigger)
        std::string name;
        double percent = 0.0;
        TriggerDirection direction = TriggerDirection::Forward;
        /// Fires only the first time it is crossed.
        bool once = false;
        BoundEvent onCross;
    };

    Ref<SplineComputer> spline;
    bool follow = true;
    /// Units per second along the curve.
    float followSpeed = 1.0f;
    FollowWrap wrapMode = FollowWrap::Default;
    /// [0, 1]
    double startPercent = 0.0;
    Motion motion;
    std::vector<Trigger> triggers;
    BoundEvent onEndReached;
    BoundEvent onBeginningReached;

    double Percent() const { return percent_; }
    /// Jumps to `percent` (no events) and places the object.
    void SetPercent(double percent);
    /// Back to `startPercent` (or the given percent), events re-armed.
    void Restart();
    void RestartAt(double percent);
    /// The curve point the object was last placed on.
    SplineSample Result() const { return result_; }
    /// Moving towards the end (false while a ping-pong runs back, or with a negative speed).
    bool MovingForward() const { return (followSpeed >= 0.0f) != reversed_; }

    Event<int> pointPassed;
    Event<int> triggerCrossed;
    Event<> endReached;
    Event<> beginningReached;

protected:
    void OnEnable() override;
    void OnUpdate() override;

private:
    void Place();
    void CaptureKeep();
    void Crossings(double from, double to);
    /// Raises the end (forward) or beginning event; false when a listener destroyed this follower.
    bool AnnounceEnd(bool forward);

    double percent_ = 0.0;
    bool started_ = false;
    bool reversed_ = false;
    bool atEnd_ = false;
    bool atBeginning_ = false;
    std::vector<bool> fired_;
    SplineSample result_;
    Vec3 keepPosition_{0.0f};
    Quat keepRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
