#pragma once
// TovekAIDemo::MoveCharacter: the demo's walking test character, for fighters to see and chase. It starts facing
// yaw -90 degrees. Every frame it moves by (-Vertical, 0, Horizontal) x frame time x playerSpeed (the input axes),
// keeps its height at -1.75, faces the last held key of A (-180), D (0), W (-90), S (90) degrees, and sets the
// animator bool "Running" while either axis is not 0.
//
// The engine has no character controller: `controller` is the transform moved (this object's when empty), with no
// collision. It has no cursor either (it runs headless), so `lockCursor` has no effect.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace game::TovekAIDemo {

class MoveCharacter final : public engine::Component {
    SOAK_COMPONENT(MoveCharacter)
public:
    /// The transform moved; this object's when empty.
    engine::Ref<engine::Transform> controller;
    engine::Ref<engine::Animator> anim;
    /// Metres per second.
    float playerSpeed = 5.0f;
    /// Hide and lock the cursor (no cursor headless).
    bool lockCursor = true;

    /// The height the character is kept at.
    static constexpr float kGroundHeight = -1.75f;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Transform& Body();
    void Face(float yawDegrees);
};

}  // namespace game::TovekAIDemo
