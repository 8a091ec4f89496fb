#pragma once
// SweptDynamicsWorld: Bullet's discrete dynamics world, with the same arithmetic done with less work:
// - the predictive contacts of a step are made only for the bodies that use continuous collision detection. The
//   library predicts every moving body's next pose there and uses it only when the body sweeps; the others get what
//   the library gives them (a full hit fraction) and nothing else changes;
// - damping multiplies the velocities by (1 - damping)^dt as the library does, with the power computed once per
//   damping value and step length instead of twice per body and step;
// - a kinematic body that has not moved since the last step gets the velocities the library would derive from its
//   unchanged pose (no linear velocity, the angular one its basis gives) without deriving them again;
// - the sweeps of fast bodies (predictive contacts and motion clamping) are the library's, step for step, except
//   that the swept sphere's bounds, which depend only on the body's basis and the sphere's radius, are kept per body
//   and derived again only when those change;
// - a body's predicted pose takes the turn the library's exponential map gives its basis, angular velocity and step
//   length, kept per body and derived again only when one of those changes (the position is moved as the library
//   moves it).
// The overridden steps follow the library's own (Bullet 3.24, zlib licence) with those changes; the world's test
// steps it beside the library's plain world and checks every pose and velocity bit for bit, so a different library
// version shows there. Internal to engine/physics.

#include <btBulletDynamicsCommon.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::physics_world {

class SweptDynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void removeRigidBody(btRigidBody* body) override;

protected:
    void createPredictiveContacts(btScalar timeStep) override;
    void predictUnconstraintMotion(btScalar timeStep) override;
    void saveKinematicState(btScalar timeStep) override;
    void integrateTransforms(btScalar timeStep) override;

private:
    /// (1 - damping)^dt, remembered for the last few (damping, dt) pairs.
    btScalar DampingFactor(btScalar damping, btScalar timeStep);
    void SaveKinematicState(btRigidBody& body, btScalar timeStep);
    void CreatePredictiveContacts(btRigidBody& body, btScalar timeStep);
    /// The library's predictIntegratedTransform.
    void PredictTransform(btRigidBody& body, btScalar timeStep, btTransform& predicted);
    void IntegrateTransform(btRigidBody& body, btScalar timeStep);
    /// The library's test of a move long enough for `body` to sweep it (continuous detection on, a convex shape).
    bool SweepsOver(const btRigidBody& body, const btTransform& predicted) const;
    /// Sweeps `body`'s swept sphere over its move to `predicted` (keeping its basis), with its collision filter.
    void SweepMove(btRigidBody& body, const btTransform& predicted, ConvexResultCallback& result);
    /// Sweeps `body`'s swept sphere from its pose to `to` (same basis), as the library's convexSweepTest does.
    void SweepBody(btRigidBody& body, const btSphereShape& sphere, const btTransform& to, ConvexResultCallback& result);

    struct DampingEntry {
        uint32_t damping = 0, timeStep = 0;
        btScalar factor = 0.0f;
        bool used = false;
    };
    /// What the library derived for one body, with the inputs it derived it from (compared bit for bit).
    struct BodyMemo {
        // The angular velocity of a kinematic body whose pose had not changed over a step of `restStep`.
        bool resting = false;
        btMatrix3x3 restBasis;
        uint32_t restStep = 0;
        btVector3 restAngular{0, 0, 0};
        // The bounds of the swept sphere of `sweptRadius` over the turn from `sweptFrom` to `sweptTo`.
        bool swept = false;
        btMatrix3x3 sweptFrom, sweptTo;
        uint32_t sweptRadius = 0;
        btVector3 sweptMin{0, 0, 0}, sweptMax{0, 0, 0};
        // The basis a predicted pose gets from `turnFrom`, the angular velocity `turnAngular` and `turnStep`.
        bool turn = false;
        btMatrix3x3 turnFrom, turned;
        btVector3 turnAngular{0, 0, 0};
        uint32_t turnStep = 0;
    };
    BodyMemo& MemoOf(const btRigidBody& body);

    std::vector<btRigidBody*> sweeping_;
    std::array<DampingEntry, 4> damping_{};
    size_t nextDamping_ = 0;
    std::unordered_map<const btRigidBody*, BodyMemo> memos_;
    const btRigidBody* lastBody_ = nullptr;  // the body of `lastMemo_`, looked up last
    BodyMemo* lastMemo_ = nullptr;
};

}  // namespace engine::physics_world
