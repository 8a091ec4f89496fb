#pragma once
// ParabolicBullet3D: a lobbed water shot. When it starts its body is launched along its forward axis at
// `forwardSpeed` plus `upwardForce` straight up; every physics step it gets the world's gravity times
// `gravityMultiplier` as an extra acceleration and, while moving (squared speed above 0.01), turns towards its
// velocity (world up) by a spherical blend of `rotateSpeed` x the physics step.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class ParabolicBullet3D final : public engine::Component {
    SOAK_COMPONENT(ParabolicBullet3D)
public:
    /// Metres per second along its forward axis at launch.
    float forwardSpeed = 12.0f;
    /// Metres per second upwards at launch.
    float upwardForce = 0.6f;
    /// Extra gravity, in multiples of the world's gravity.
    float gravityMultiplier = 3.0f;
    /// Turn rate towards the velocity, blend factor per second.
    float rotateSpeed = 12.0f;
    /// Its rigid body; the one on this object when not set.
    engine::Ref<engine::Rigidbody> rb;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnPhysicsStep() override;
};

}  // namespace game
