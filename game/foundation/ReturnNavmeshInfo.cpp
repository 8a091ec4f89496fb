/*
 * Answers nav mesh queries through the agent cached in OnWake, which must run first unless content
 * has set the reference. Each query tolerates a missing agent: the point query falls back to this
 * object's position, the mesh query to false.
 */
#include "game/foundation/ReturnNavmeshInfo.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshPath.h"

namespace game {

void ReturnNavmeshInfo::OnWake() {
    agent = engine::Ref<engine::NavMeshAgent>(GetComponent<engine::NavMeshAgent>());
}

engine::Vec3 ReturnNavmeshInfo::ReturnClosestPointBackToAgent(engine::Vec3 p) const {
    engine::NavMeshPath path;
    const engine::NavMeshAgent* a = agent.Get();
    // The emptiness test must come before back(), which is undefined on an empty vector.
    if (a && a->CalculatePath(p, path) && !path.Corners().empty()) return path.Corners().back();
    engine::Log::Warning("ReturnNavmeshInfo on {}: no path towards ({}, {}, {}); answering its own position",
                         Object().Path(), p.x, p.y, p.z);
    return GetTransform().Position();
}

bool ReturnNavmeshInfo::IsOnNavMesh() const {
    const engine::NavMeshAgent* a = agent.Get();
    return a && a->IsOnNavMesh();
}

REFLECT_COMPONENT(ReturnNavmeshInfo, FIELDS(agent));

}  // namespace game
