#pragma once
// ReturnNavmeshInfo: answers questions about the nav mesh around its agent. AgentJumpToTarget drops a probe carrying
// it on the far side of a gap to learn where the jump can land.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/nav/NavMeshAgent.h"

namespace game {

class ReturnNavmeshInfo final : public engine::Component {
    SOAK_COMPONENT(ReturnNavmeshInfo)
public:
    /// The agent on this object, taken when it wakes.
    engine::Ref<engine::NavMeshAgent> agent;

    /// The last corner of the agent's path to `p`: the reachable point nearest `p` on the agent's side. Without an
    /// agent or a path it warns and answers the agent's own position.
    engine::Vec3 ReturnClosestPointBackToAgent(engine::Vec3 p) const;
    bool IsOnNavMesh() const;

protected:
    void OnWake() override;
};

}  // namespace game
