#pragma once
// DragFingerMove: steers the older slide's rider between three lanes by moving the chute itself. The spline's
// control points are the children of `splineParent`; a horizontal swipe shifts all of them one step towards the
// swiped side, and once the first point passes a lane limit (world z -49.55 and -48.82 on the authored slide) the
// chute snaps into that lane: back to the starting positions for the centre, or lifted 1.2 and banked 30 degrees
// for a side lane. A swipe towards the side the rider is already on does nothing.
//
// Touches are polled every physics step while time runs: a finger that moved more than 15 pixels from where it
// last counted is a move, and a move whose direction is within 60 degrees of the horizontal is a swipe.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/story/older/MovementPath.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

enum class SwipeSide { Left, Right };

class DragFingerMove final : public engine::Component {
    SOAK_COMPONENT(DragFingerMove)
public:
    static constexpr float kLeftLimitZ = -49.55f;
    static constexpr float kRightLimitZ = -48.82f;
    static constexpr float kMinMovePixels = 15.0f;
    static constexpr float kMinHorizontal = 0.5f;  ///< |x| of the normalised move
    static constexpr float kStepY = 0.5f;
    static constexpr float kStepZ = 0.8f;
    static constexpr float kStepDegrees = 10.0f;
    static constexpr float kLaneLift = 1.2f;
    static constexpr float kLaneZ = -48.82f;  ///< where a side lane puts every point
    static constexpr float kLaneBankDegrees = 30.0f;

    /// Its children are the chute's control points.
    engine::Ref<engine::SceneObject> splineParent;
    /// Where the finger last counted, screen pixels.
    engine::Vec2 fingerDownPosition{0.0f, 0.0f};
    MovementPath currentPath = MovementPath::CENTER;
    /// Each control point's starting world position, taken when the component starts.
    std::vector<float> startingXs;
    std::vector<float> startingYs;
    std::vector<float> startingZs;
    /// Per-point limits, filled with the starting values; kept for the slide's authors.
    std::vector<float> maxXs;
    std::vector<float> minXs;
    std::vector<float> maxYs;
    std::vector<float> minYs;
    std::vector<float> maxZs;
    std::vector<float> minZs;

    /// One swipe, as the touch polling reports it.
    void Swipe(SwipeSide side);

protected:
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    void ReadTouch(const engine::Vec2& position, bool began);
    void ResetPoints();
    void PutPointsInLane(float bankDegrees);
    void StepPoints(float dy, float dz, float dBankDegrees);
};

}  // namespace game
