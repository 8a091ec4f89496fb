// TovekAI: the navigation queries the behaviours use.
#include "engine/nav/NavMeshAgent.h"
#include "game/fighters/TovekAI.h"

namespace game {

engine::Vec3 TovekAI::ValidateYPoint(engine::Vec3 pos) const {
    return pos;
}
engine::Vec3 TovekAI::GetSamplePosition(engine::Vec3 /*point*/, float /*range*/) const {
    return engine::math::Zero();
}
bool TovekAI::IsPathReachable(engine::Vec3 /*position*/, bool /*addAsLastCalcPath*/) {
    return false;
}
bool TovekAI::ClosestNavMeshPoint(engine::Vec3 /*center*/, float /*range*/, engine::Vec3& result) {
    result = engine::math::Zero();
    return false;
}
engine::Vec3 TovekAI::RandomSpherePoint(engine::Vec3 /*point*/, float /*range*/, bool /*divideRange*/) {
    return engine::math::Zero();
}
engine::Vec3 TovekAI::RandomNavMeshLocation() {
    return endDestination;
}
bool TovekAI::IsPointOnNavMesh(engine::Vec3 /*point*/, float /*radius*/) const {
    return false;
}
float TovekAI::CalculateCornersDistanceFrom(engine::Vec3 /*beginLocation*/, engine::Vec3 /*destination*/) {
    return 0.0f;
}
bool TovekAI::FindClosestEdge(engine::Vec3 /*point*/, engine::Vec3& hitPoint) const {
    hitPoint = engine::math::Zero();
    return false;
}
bool TovekAI::FindClosestEdge(engine::Vec3 /*point*/, engine::NavMeshHit& hit) const {
    hit = engine::NavMeshHit{};
    return false;
}
float TovekAI::AgentRadius() const {
    return navmeshAgent ? navmeshAgent->radius : 0.5f;
}
float TovekAI::AgentHeight() const {
    return navmeshAgent ? navmeshAgent->height : 2.0f;
}

}  // namespace game
