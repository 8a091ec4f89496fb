#pragma once
// CharacterJoint: a ball-and-socket joint with a cone limit and a twist limit, for ragdoll bones. It joins the
// Rigidbody on its own object to `connectedBody` (or to a fixed point of the world when empty) at `anchor`.
// The joint is made when both bodies are in the simulation, from their poses at that moment (the rest pose), and
// is remade whenever one of them re-enters (kinematic switches keep it). Limits are symmetric: the twist range is
// +-max(|lowTwistLimit|, |highTwistLimit|).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Rigidbody;
struct JointProxy;

class CharacterJoint final : public Component {
    SOAK_COMPONENT(CharacterJoint)
public:
    ~CharacterJoint() override;

    Ref<Rigidbody> connectedBody;      ///< The parent bone's body; empty: the joint holds to the world.
    Vec3 anchor{0.0f};                 ///< Pivot in this object's local space (metres before scaling).
    Vec3 axis{1.0f, 0.0f, 0.0f};       ///< Local twist axis.
    Vec3 swingAxis{0.0f, 1.0f, 0.0f};  ///< Local axis of the first swing limit.
    float lowTwistLimit = -20.0f;      ///< Degrees. [-180, 0]
    float highTwistLimit = 70.0f;      ///< Degrees. [0, 180]
    float swing1Limit = 40.0f;         ///< Degrees about swingAxis. [0, 180]
    float swing2Limit = 40.0f;         ///< Degrees about the third axis. [0, 180]
    bool enableCollision = false;      ///< Whether the two joined bodies collide with each other.

    /// True while the joint constrains its bodies.
    bool IsActive() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class PhysicsSystem;
    JointProxy* proxy_ = nullptr;
};

}  // namespace engine
