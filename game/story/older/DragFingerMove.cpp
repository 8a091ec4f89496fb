/*
 * Turns touch movement into left or right swipes and answers them by moving the points under
 * splineParent. The physics step feeds touches to ReadTouch, which measures them against one
 * shared reference position and passes qualifying moves to Swipe; the current lane and the first
 * point's z then decide between a small step and a snap. Steps are relative and add up, while
 * snaps draw on the positions recorded at start, so that recording has to come before any swipe.
 */
#include "game/story/older/DragFingerMove.h"

#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Input.h"

namespace game {

namespace {

template <class F>
void ForEachPoint(const engine::Ref<engine::SceneObject>& parent, F&& f) {
    if (!parent) return;
    const engine::Transform& transform = parent->GetTransform();
    for (int i = 0; i < transform.ChildCount(); ++i) f(i, *transform.GetChild(i));
}

}  // namespace

void DragFingerMove::OnStart() {
    if (!splineParent) {
        engine::Log::Warning("DragFingerMove on {}: no splineParent; swipes move nothing", Object().Path());
        return;
    }
    // Emptied first so that a repeated start doesn't append a second set and break the match
    // between index and point.
    startingXs.clear();
    startingYs.clear();
    startingZs.clear();
    ForEachPoint(splineParent, [this](int, engine::Transform& point) {
        const engine::Vec3 p = point.Position();
        startingXs.push_back(p.x);
        startingYs.push_back(p.y);
        startingZs.push_back(p.z);
    });
    maxXs = minXs = startingXs;
    maxYs = minYs = startingYs;
    maxZs = minZs = startingZs;
}

void DragFingerMove::OnPhysicsStep() {
    const int count = engine::Input::TouchCount();
    if (count < 1 || engine::Time::TimeScale() <= 0.0f) return;
    for (int i = 0; i < count; ++i) {
        const engine::Touch touch = engine::Input::GetTouch(i);
        if (touch.phase == engine::TouchPhase::Began) {
            ReadTouch(touch.position, true);
        } else if (touch.phase == engine::TouchPhase::Moved) {
            ReadTouch(touch.position, false);
        }
    }
}

void DragFingerMove::ReadTouch(const engine::Vec2& position, bool began) {
    if (began) {
        fingerDownPosition = position;
        return;
    }
    // The reference stays put for short moves, so they add up: 10 pixels and then 8 the same way
    // make 18 and count.
    const engine::Vec2 move = position - fingerDownPosition;
    if (std::sqrt(move.x * move.x + move.y * move.y) <= kMinMovePixels) return;
    fingerDownPosition = position;
    // The length is already above 15 here, so it can't be a zero divisor. A move of (12, 16) has
    // length 20 and x 0.6, a right swipe; (9, 40) has x about 0.22 and is dropped, though the
    // reference has moved.
    const float x = move.x / std::sqrt(move.x * move.x + move.y * move.y);
    if (std::fabs(x) > kMinHorizontal) Swipe(x > 0.0f ? SwipeSide::Right : SwipeSide::Left);
}

void DragFingerMove::Swipe(SwipeSide side) {
    if (!splineParent || splineParent->GetTransform().ChildCount() == 0) return;
    // Read before any step, so a swipe that steps across a limit doesn't snap; the next one does.
    // From z -49.2 in the centre lane, a right swipe gives -48.4, and a second enters the right
    // lane.
    const float z = splineParent->GetTransform().GetChild(0)->Position().z;
    if (side == SwipeSide::Right) {
        switch (currentPath) {
            case MovementPath::LEFT:
                if (z >= kLeftLimitZ) {
                    currentPath = MovementPath::CENTER;
                    ResetPoints();
                } else {
                    StepPoints(-kStepY, kStepZ, -kStepDegrees);
                }
                break;
            case MovementPath::CENTER:
                if (z >= kRightLimitZ) {
                    currentPath = MovementPath::RIGHT;
                    PutPointsInLane(-kLaneBankDegrees);
                } else {
                    StepPoints(kStepY, kStepZ, -kStepDegrees);
                }
                break;
            case MovementPath::RIGHT: break;
        }
        return;
    }
    switch (currentPath) {
        case MovementPath::RIGHT:
            // The right lane puts points at z -48.82, so the first left swipe steps to -49.62,
            // past the limit, and the second returns to the centre.
            if (z <= kLeftLimitZ) {
                currentPath = MovementPath::CENTER;
                ResetPoints();
            } else {
                StepPoints(-kStepY, -kStepZ, kStepDegrees);
            }
            break;
        case MovementPath::CENTER:
            if (z <= kRightLimitZ) {
                currentPath = MovementPath::LEFT;
                PutPointsInLane(kLaneBankDegrees);
            } else {
                StepPoints(kStepY, -kStepZ, kStepDegrees);
            }
            break;
        case MovementPath::LEFT: break;
    }
}

void DragFingerMove::ResetPoints() {
    ForEachPoint(splineParent, [this](int i, engine::Transform& point) {
        if (i >= static_cast<int>(startingXs.size())) return;  // a point added after the start has no home
        point.SetPosition({startingXs[i], startingYs[i], startingZs[i]});
        point.SetEulerAngles({0.0f, 0.0f, 0.0f});
    });
}

void DragFingerMove::PutPointsInLane(float bankDegrees) {
    ForEachPoint(splineParent, [this, bankDegrees](int i, engine::Transform& point) {
        if (i >= static_cast<int>(startingYs.size())) return;
        // Height is taken from the starting value rather than the current one, so earlier steps
        // leave no trace in y; x is kept as it is.
        point.SetPosition({point.Position().x, startingYs[i] + kLaneLift, kLaneZ});
        point.SetEulerAngles({bankDegrees, 0.0f, 0.0f});
    });
}

void DragFingerMove::StepPoints(float dy, float dz, float dBankDegrees) {
    ForEachPoint(splineParent, [dy, dz, dBankDegrees](int, engine::Transform& point) {
        const engine::Vec3 p = point.Position();
        point.SetPosition({p.x, p.y + dy, p.z + dz});
        point.SetEulerAngles({point.EulerAngles().x + dBankDegrees, 0.0f, 0.0f});
    });
}

REFLECT_COMPONENT(DragFingerMove, FIELDS(splineParent, fingerDownPosition, currentPath, startingXs, startingYs,
                                         startingZs, maxXs, minXs, maxYs, minYs, maxZs, minZs));

}  // namespace game
