#pragma once
// AgentJumpToTarget: prepares a nav-mesh agent's jump across a gap to another piece of mesh.
//
//  - GetStartPointAndMoveToPosition(): the jump starts at the last corner of the agent's path towards `Target` (the
//    edge of its own piece); the agent walks there, and once within `ReachedStartPointDistance` it is stopped.
//  - PerformJump(): drops a probe (`DummyAgent`, a template with a NavMeshAgent and ReturnNavmeshInfo) at the target
//    and takes from it the reachable point nearest to this agent as the landing point. The jump path is start ->
//    mid (horizontally halfway, at half the height plus the agent's height plus `AddToJumpHeight`) -> end. When the
//    start and end are at most `MaxJumpableDistance` apart, the agent is switched off and the body made kinematic
//    (its previous flag kept) and the path is copied to `_jumpPath`; otherwise it logs "Too far to jump" and removes
//    the probe.
//  - JumpFinished(): the agent on again, the body's kinematic flag restored, the probe destroyed.
// Moving the body along `_jumpPath` is up to whoever drives the jump. Each PerformJump builds a fresh path.

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"

namespace game {

class AgentJumpToTarget final : public engine::Component {
    SOAK_COMPONENT(AgentJumpToTarget)
public:
    /// The jumping agent; the one on this object when not set.
    engine::Ref<engine::NavMeshAgent> NavMeshAgent;
    /// The jumping body; the one on this object when not set.
    engine::Ref<engine::Rigidbody> Rigidbody;
    /// Where the jump goes (on the far piece of mesh).
    engine::Ref<engine::SceneObject> Target;
    /// Metres from the start point at which the walk there counts as done. [>= 0]
    float ReachedStartPointDistance = 0.5f;
    /// The probe template (NavMeshAgent + ReturnNavmeshInfo).
    engine::TemplateRef DummyAgent;
    /// Carried for level designers; not read.
    engine::Vec3 EndJumpPosition{0.0f};
    /// Longest jump, metres between start and end. [>= 0]
    float MaxJumpableDistance = 80.0f;
    /// Seconds of the flight, for whoever moves the body; not read here.
    float JumpTime = 0.6f;
    /// Metres added to the height of the mid point.
    float AddToJumpHeight = 0.0f;

    /// The probe of the last PerformJump.
    engine::Ref<engine::SceneObject> _dummyAgent;
    engine::Vec3 JumpStartPoint{0.0f};
    engine::Vec3 JumpMidPoint{0.0f};
    engine::Vec3 JumpEndPoint{0.0f};
    /// The walk to the start point is being watched.
    bool checkForStartPointReached = false;
    /// This object's transform, taken when it wakes.
    engine::Ref<engine::Transform> _transform;
    /// Start, mid and end of the last PerformJump.
    std::vector<engine::Vec3> Path;
    /// Metres between start and end of the last PerformJump.
    float JumpDistance = 0.0f;
    /// The path handed to the jump, once it was in reach.
    std::vector<engine::Vec3> _jumpPath;
    /// The body's kinematic flag before the jump.
    bool previousRigidBodyState = false;

    void GetStartPointAndMoveToPosition();
    void PerformJump();
    void JumpFinished();

protected:
    void OnWake() override;
    void OnUpdate() override;
};

}  // namespace game
