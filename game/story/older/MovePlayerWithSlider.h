#pragma once
// MovePlayerWithSlider: the slider variant of the older slide's lane controls. Each change of the slider moves the
// chute's control points (the children of `splineParent`) one small step towards the side the slider moved to, in
// each point's own axes; once the first point's local z passes the lane's limit the chute snaps into the next lane:
// the starting positions for the centre, the matching children of `leftsplineParent` or `rightsplineParent` for a
// side lane. Moving towards the side the chute is already on does nothing.
//
// Leftwards: right lane -> centre at local z >= -48.8 (steps of 0.2 left, 0.05 down), centre -> left at z >= -48.2
// (steps of 0.1 left, 0.05 up). Rightwards mirrors them: left -> centre at z <= -48.2, centre -> right at z <= -48.8.
// The direction comes from the slider's value against the previous one; without a `slider` every change counts as
// leftwards (with a warning), as the controls did before they read the slider.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/story/older/MovementPath.h"

namespace engine {
class SceneObject;
class Slider;
}  // namespace engine

namespace game {

class MovePlayerWithSlider final : public engine::Component {
    SOAK_COMPONENT(MovePlayerWithSlider)
public:
    static constexpr float kRightToCentreZ = -48.8f;
    static constexpr float kCentreToLeftZ = -48.2f;
    static constexpr float kSideStep = 0.2f;    ///< sideways step of a side lane
    static constexpr float kCentreStep = 0.1f;  ///< sideways step in the centre lane
    static constexpr float kDipStep = 0.05f;    ///< up or down with each step

    engine::Ref<engine::SceneObject> splineParent;
    /// Children: the control points' left-lane positions, one per point.
    engine::Ref<engine::SceneObject> leftsplineParent;
    /// Children: the control points' right-lane positions, one per point.
    engine::Ref<engine::SceneObject> rightsplineParent;
    /// The slider whose changes call SliderSlided; its value gives the direction.
    engine::Ref<engine::Slider> slider;
    std::vector<float> startingXs;
    std::vector<float> startingYs;
    std::vector<float> startingZs;
    /// Each control point's starting local position, taken when the component starts.
    std::vector<engine::Vec3> startingPositions;
    MovementPath currentPath = MovementPath::CENTER;
    float currentSliderValue = 0.0f;
    float previousSliderValue = 0.0f;

    /// The slider's change handler.
    void SliderSlided();

protected:
    void OnStart() override;

private:
    void SlideLeft();
    void SlideRight();
    void MovePoints(engine::Vec3 localOffsetInOwnAxes);
    void ResetPoints();
    void TakePositionsOf(const engine::Ref<engine::SceneObject>& lane);
    bool warnedNoSlider_ = false;
};

}  // namespace game
