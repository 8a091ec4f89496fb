/*
 * Prepares a jump between two pieces of nav mesh in stages that share the jump points, the agent
 * and the body. GetStartPointAndMoveToPosition fixes JumpStartPoint and raises a flag, which
 * OnUpdate polls to end the walk. PerformJump builds its path from that same start point, so it
 * has to come after. JumpFinished then hands control back to the agent and the body.
 */
#include "game/foundation/AgentJumpToTarget.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshPath.h"
#include "game/foundation/ReturnNavmeshInfo.h"

namespace game {

void AgentJumpToTarget::OnWake() {
    _transform = engine::Ref<engine::Transform>(GetTransform());
    if (!NavMeshAgent) NavMeshAgent = engine::Ref<engine::NavMeshAgent>(GetComponent<engine::NavMeshAgent>());
    if (!Rigidbody) Rigidbody = engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>());
}

void AgentJumpToTarget::GetStartPointAndMoveToPosition() {
    engine::NavMeshAgent* agent = NavMeshAgent.Get();
    const engine::SceneObject* target = Target.Get();
    if (!agent || !target) {
        engine::Log::Warning("AgentJumpToTarget on {}: needs an agent and a target", Object().Path());
        return;
    }
    engine::NavMeshPath path;
    // The corner check also protects the back() call below, which is undefined on an empty list.
    if (!agent->CalculatePath(target->GetTransform().Position(), path) || path.Corners().empty()) {
        engine::Log::Warning("AgentJumpToTarget on {}: no path towards {}", Object().Path(), target->Path());
        return;
    }
    JumpStartPoint = path.Corners().back();
    agent->SetDestination(JumpStartPoint);
    checkForStartPointReached = true;
}

void AgentJumpToTarget::OnUpdate() {
    if (!checkForStartPointReached) return;
    // The distance is three-dimensional, so a height difference between the transform and the
    // corner counts too. With the default 0.5, a gap of 0.6 keeps walking and 0.4 ends the walk.
    if (engine::math::Distance(GetTransform().Position(), JumpStartPoint) > ReachedStartPointDistance) return;
    // Clearing the flag first makes the stop happen once per walk, even when the agent is gone or
    // off the mesh.
    checkForStartPointReached = false;
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get(); agent && agent->IsOnNavMesh()) agent->Stop();
}

void AgentJumpToTarget::PerformJump() {
    engine::NavMeshAgent* agent = NavMeshAgent.Get();
    const engine::SceneObject* target = Target.Get();
    if (!agent || !target) {
        engine::Log::Warning("AgentJumpToTarget on {}: needs an agent and a target", Object().Path());
        return;
    }
    engine::SceneObject* probe =
        engine::Instantiate(DummyAgent, target->GetTransform().Position(), engine::math::Identity());
    if (!probe) return;  // the engine has logged why
    // Kept in a member because JumpFinished destroys the probe in a later call.
    _dummyAgent = engine::Ref<engine::SceneObject>(probe);
    const ReturnNavmeshInfo* info = probe->GetComponent<ReturnNavmeshInfo>();
    if (!info) {
        engine::Log::Warning("AgentJumpToTarget on {}: the probe {} has no ReturnNavmeshInfo", Object().Path(),
                             DummyAgent.name);
        engine::Destroy(probe);
        return;
    }
    JumpEndPoint = info->ReturnClosestPointBackToAgent(GetTransform().Position());

    // With start height 0, end height 4, agent height 2 and AddToJumpHeight 1, the midpoint sits
    // at 2 + 2 + 1 = 5.
    JumpMidPoint = (JumpStartPoint + JumpEndPoint) * 0.5f;
    JumpMidPoint.y += agent->height + AddToJumpHeight;
    Path.clear();
    Path.push_back(JumpStartPoint);
    Path.push_back(JumpMidPoint);
    Path.push_back(JumpEndPoint);
    JumpDistance = engine::math::Distance(JumpStartPoint, JumpEndPoint);

    // A distance equal to the limit still passes. A refusal leaves the agent, the body and
    // _jumpPath as they were, although Path and JumpDistance already describe the refused jump.
    if (JumpDistance > MaxJumpableDistance) {
        engine::Log::Info("Too far to jump");
        engine::Destroy(probe);
        return;
    }
    engine::Rigidbody* body = Rigidbody.Get();
    // The flag must be read before it is overwritten below, or JumpFinished would restore true
    // every time.
    if (body) previousRigidBodyState = body->isKinematic;
    agent->SetEnabled(false);
    if (body) body->isKinematic = true;
    _jumpPath = Path;
}

void AgentJumpToTarget::JumpFinished() {
    // Each reference is checked on its own, so a missing body or probe does not keep the agent
    // switched off.
    if (engine::NavMeshAgent* agent = NavMeshAgent.Get()) agent->SetEnabled(true);
    if (engine::Rigidbody* body = Rigidbody.Get()) body->isKinematic = previousRigidBodyState;
    if (engine::SceneObject* probe = _dummyAgent.Get()) engine::Destroy(probe);
}

REFLECT_COMPONENT(AgentJumpToTarget,
                  FIELDS(NavMeshAgent, Rigidbody, Target, ReachedStartPointDistance, DummyAgent, EndJumpPosition,
                         MaxJumpableDistance, JumpTime, AddToJumpHeight, _dummyAgent, JumpStartPoint, JumpMidPoint,
                         JumpEndPoint, checkForStartPointReached, _transform, Path, JumpDistance, _jumpPath,
                         previousRigidBodyState),
                  RULES(AtLeast(ReachedStartPointDistance, 0), AtLeast(MaxJumpableDistance, 0)),
                  OPERATIONS(GetStartPointAndMoveToPosition, PerformJump, JumpFinished));

}  // namespace game
