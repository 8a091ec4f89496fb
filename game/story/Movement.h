#pragma once
// Movement: the slide rider's controls, beside the spline follower that carries it down the chute.
//
// Leaning: while a lean button is held the rider slides towards the chute's edge, every frame by the factor
// k = clamp(5 * frame time, 0, 1): the follower's sideways offset towards -0.2 (left) or +0.2 (right) and its roll
// (rotation offset z) towards -45 or +45 degrees. The lean ends once the offset, before that frame's step, is within
// 0.001 of the edge. It needs both keep-local flags of the follower's motion; without them the rider never leans.
// Nothing brings the rider back to the middle: it rests where the last lean stopped.
//
// Speed button: three steps cycling "1" -> "2" -> "3" -> "1", i.e. the editor speed +2, +4 and +5: the start adds 2
// (that is the default speed of step "1"), then +2, then +1, then back to the default.
//
// The slide sound plays while the component is enabled.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SplineFollower;
class Text;
}  // namespace engine

namespace game {

class Movement final : public engine::Component {
    SOAK_COMPONENT(Movement)
public:
    /// Sideways offset of a full lean, in units.
    static constexpr float kLeanOffset = 0.2f;
    /// Roll of a full lean, in degrees.
    static constexpr float kLeanRoll = 45.0f;
    /// A lean ends this close to its edge, in units.
    static constexpr float kLeanDone = 0.001f;
    /// Lean speed: the fraction of the remaining way covered per second of frame time.
    static constexpr float kLeanRate = 5.0f;

    /// The follower carrying the rider; the one on this object when left empty.
    engine::Ref<engine::SplineFollower> _splineFollower;
    bool _isRight = false;
    bool _isLeft = false;
    /// The speed button's label.
    engine::Ref<engine::Text> buttonText;
    /// The speed step: 0 (label "1"), 1 ("2") or 3 ("3").
    int _counterSpeed = 0;
    /// Units per second of step "1": the editor speed + 2, set when the ride starts.
    float _defaultSpeed = 0.0f;

    void LeftButtonEnable();
    void LeftButtonDisable();
    void RightButtonEnable();
    void RightButtonDisable();
    void SpeedBoaster();

protected:
    void OnEnable() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;

private:
    void Lean(float direction);
    void SetLabel(const char* label) const;
};

}  // namespace game
