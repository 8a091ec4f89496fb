#pragma once
// StoryPlayerController: the on-foot character of the story arenas. The HUD's joystick walks it across the ground
// (stick up = world forward, +z) and turns it to face where it walks; while the shoot button is held its water gun
// fires every `fireInterval` seconds along its facing, from `muzzleHeight` above its feet: the first collider hit
// within `range` takes the shot, an AI fighter (UCCDamage, on the collider's object or above it) `damage` health,
// an explosive prop (ExplosionObject) one hit, a kid of the older levels (OpponentKidDamage) `damage` hit points.
// Headless the shot is a ray; the gun never hurts its own character. The opponents' water hurts it through
// StoryPlayerHealth on the same object, which stops this controller once the character is soaked out.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Joystick;
class Transform;
class TouchButton;
}  // namespace engine

namespace game {

class StoryPlayerController final : public engine::Component {
    SOAK_COMPONENT(StoryPlayerController)
public:
    engine::Ref<engine::Joystick> joystick;
    engine::Ref<engine::TouchButton> shootButton;
    /// The aiming eye (the pick-up ray's camera), kept at the character's head, looking where it faces. Optional.
    engine::Ref<engine::Transform> eye;
    float eyeHeight = 1.6f;
    /// How far ahead of the body the eye sits, so that its ray starts outside the character.
    float eyeForward = 0.45f;
    /// Metres per second at full deflection. [> 0]
    float moveSpeed = 5.0f;
    /// Degrees per second. [> 0]
    float turnSpeed = 540.0f;
    /// Stick deflection below which the character neither walks nor turns. [0, 1)
    float deadZone = 0.05f;
    /// Seconds between shots. [> 0]
    float fireInterval = 0.2f;
    float damage = 25.0f;
    float range = 40.0f;
    /// Above the low covers, within a fighter's height.
    float muzzleHeight = 1.5f;

    /// Fires one shot now; true when it hit a fighter or a prop.
    bool FireOnce();
    int ShotsFired() const { return shots_; }

protected:
    void OnStart() override { PlaceEye(); }
    void OnUpdate() override;

private:
    void Walk(float dt);
    void PlaceEye();
    float cooldown_ = 0.0f;
    int shots_ = 0;
};

}  // namespace game
