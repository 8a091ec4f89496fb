/*
 * Moves an object along a spline each frame and reports the points, triggers and ends it passes.
 * OnUpdate turns speed into a distance, asks the spline's Travel for the new percent, lets
 * Crossings raise events for the stretch covered, then stores the percent and calls Place to write
 * the transform. Listeners may destroy the follower, so a Ref to itself is tested after events
 * before members are used again. The end handling splits in two: wrapping movement, and movement
 * that stops or turns round.
 */
#include "engine/packages/SplineFollower.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {

REFLECT_RECORD(SplineFollower::Motion,
               FIELDS(offset, rotationOffset, applyPosition, applyRotation, keepLocalPosition, keepLocalRotation));
REFLECT_RECORD(SplineFollower::Trigger, FIELDS(name, percent, direction, once, onCross));
REFLECT_COMPONENT(SplineFollower,
                  FIELDS(spline, follow, followSpeed, wrapMode, startPercent, motion, triggers, onEndReached,
                         onBeginningReached),
                  OPERATIONS(Restart));

void SplineFollower::OnEnable() {
    // Enabling again after a disable carries on from the current percent instead of starting over.
    if (started_) return;
    RestartAt(startPercent);
}

void SplineFollower::Restart() {
    RestartAt(startPercent);
}

void SplineFollower::RestartAt(double percent) {
    started_ = true;
    reversed_ = false;
    atEnd_ = atBeginning_ = false;
    fired_.assign(triggers.size(), false);
    percent_ = std::clamp(percent, 0.0, 1.0);
    // The kept offset must be measured before Place overwrites the transform it is measured from.
    CaptureKeep();
    Place();
}

void SplineFollower::SetPercent(double percent) {
    percent_ = std::clamp(percent, 0.0, 1.0);
    atEnd_ = atBeginning_ = false;
    Place();
}

void SplineFollower::CaptureKeep() {
    const SplineComputer* s = spline.Get();
    if (!s) return;
    const SplineSample sample = s->Evaluate(percent_);
    const Transform& t = GetTransform();
    const Quat frame = sample.Rotation();
    // Stored in the curve's frame, so the offset turns with the curve: an object 2 units along the
    // frame's up axis keeps (0, 2, 0) and stays on that side through bends.
    keepPosition_ = math::Inverse(frame) * (t.Position() - sample.position);
    keepRotation_ = math::Inverse(frame) * t.Rotation();
}

void SplineFollower::Place() {
    const SplineComputer* s = spline.Get();
    if (!s) return;
    result_ = s->Evaluate(percent_);
    const Quat frame = result_.Rotation();
    Transform& t = GetTransform();
    if (motion.applyPosition) {
        Vec3 p = result_.position + result_.right * motion.offset.x + result_.up * motion.offset.y;
        if (motion.keepLocalPosition) p += frame * keepPosition_;
        t.SetPosition(p);
    }
    if (motion.applyRotation) {
        Quat q = frame * math::Euler(motion.rotationOffset);
        if (motion.keepLocalRotation) q = q * keepRotation_;
        t.SetRotation(q);
    }
}

bool SplineFollower::AnnounceEnd(bool forward) {
    // The Ref turns false once the follower is destroyed, which tells the caller to stop touching
    // members.
    const Ref<SplineFollower> self(this);
    if (forward) {
        onEndReached.Invoke();
        if (self) endReached.Raise();
    } else {
        onBeginningReached.Invoke();
        if (self) beginningReached.Raise();
    }
    return static_cast<bool>(self);
}

void SplineFollower::Crossings(double from, double to) {
    if (from == to) return;
    const bool forward = to > from;
    const double lo = std::min(from, to), hi = std::max(from, to);
    // The range leaves out its start and includes its end, in either direction. Moving 0.2 to 0.5
    // and then 0.5 to 0.8, a mark at 0.5 fires in the first step only.
    auto crossed = [&](double p) { return forward ? (p > lo && p <= hi) : (p >= lo && p < hi); };
    const Ref<SplineFollower> self(this);
    if (const SplineComputer* s = spline.Get()) {
        const int n = s->PointCount();
        std::vector<int> passed;
        for (int i = 0; i < n; ++i)
            if (crossed(s->GetPointPercent(i))) passed.push_back(i);
        // Points are collected in rising order, so backward travel reverses them to report them as
        // they were met.
        if (!forward) std::reverse(passed.begin(), passed.end());
        for (int i : passed) pointPassed.Raise(i);
    }
    // The trigger list can change size at run time; added entries start as not fired.
    if (fired_.size() != triggers.size()) fired_.resize(triggers.size(), false);
    for (size_t i = 0; i < triggers.size() && self; ++i) {
        const Trigger& tr = triggers[i];
        if (!crossed(tr.percent)) continue;
        if (tr.direction == TriggerDirection::Forward && !forward) continue;
        if (tr.direction == TriggerDirection::Backward && forward) continue;
        if (tr.once && fired_[i]) continue;
        // Marked before the call, so the flag is already set while listeners run.
        fired_[i] = true;
        tr.onCross.Invoke();
        if (self) triggerCrossed.Raise(static_cast<int>(i));
    }
}

void SplineFollower::OnUpdate() {
    const SplineComputer* s = spline.Get();
    if (!s) return;
    if (!follow) {
        Place();  // offsets and points may still change
        return;
    }
    // Two negatives cancel: a negative speed on a reversed follower moves forward.
    const double distance = static_cast<double>(followSpeed) * Time::DeltaTime() * (reversed_ ? -1.0 : 1.0);
    if (distance == 0.0) {
        // Zero speed or zero delta time still places the object, because the spline or the offsets
        // may have changed.
        Place();
        return;
    }
    const Ref<SplineFollower> self(this);
    const double from = percent_;
    double to = s->Travel(from, distance);
    const bool forward = distance > 0.0;
    if (s->closed || wrapMode == FollowWrap::Loop) {
        // Wrapping: on a closed curve Travel wraps by itself; on an open one a lap starts again at the other end.
        bool wrapped = forward ? to < from : to > from;
        if (!s->closed) {
            const bool arrived = forward ? to >= 1.0 : to <= 0.0;
            if (arrived) {
                Crossings(from, to);
                if (!self) return;
                if (!AnnounceEnd(forward)) return;
                // Clearing the flags on every lap lets a trigger with `once` fire again in the
                // next one.
                fired_.assign(triggers.size(), false);
                percent_ = forward ? 0.0 : 1.0;
                Place();
                return;
            }
        } else if (wrapped) {
            // A closed lap is handled in two parts around the seam. Going from 0.9 to 0.1, marks
            // up to 1 fire first, then the end event, then the flags are cleared and marks from 0
            // to 0.1 fire.
            Crossings(from, forward ? 1.0 : 0.0);
            if (!self) return;
            if (!AnnounceEnd(forward)) return;
            fired_.assign(triggers.size(), false);
            // Starting just outside the range lets a mark exactly at the seam count, since
            // Crossings leaves out its start value.
            Crossings(forward ? -1e-9 : 1.0 + 1e-9, to);
            if (!self) return;
            percent_ = to;
            Place();
            return;
        }
        Crossings(from, to);
        if (!self) return;
        percent_ = to;
        Place();
        return;
    }
    Crossings(from, to);
    if (!self) return;
    percent_ = to;
    // The object is placed before the end events, so their listeners find it at the end point.
    Place();
    const bool atEnd = forward && to >= 1.0;
    const bool atBeginning = !forward && to <= 0.0;
    // Travel returns 1.0 again on each frame spent at the end; the atEnd_ flag keeps the event
    // from repeating.
    if (atEnd && !atEnd_) {
        atEnd_ = true;
        onEndReached.Invoke();
        if (self) endReached.Raise();
        if (self && wrapMode == FollowWrap::PingPong) {
            reversed_ = !reversed_;
            atEnd_ = false;
        }
    } else if (atBeginning && !atBeginning_) {
        atBeginning_ = true;
        onBeginningReached.Invoke();
        if (self) beginningReached.Raise();
        if (self && wrapMode == FollowWrap::PingPong) {
            reversed_ = !reversed_;
            atBeginning_ = false;
        }
    }
    // Leaving an end re-arms its event for the next arrival.
    if (!atEnd) atEnd_ = false;
    if (!atBeginning) atBeginning_ = false;
}

}  // namespace engine
