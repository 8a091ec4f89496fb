// TovekAI: walking along paths, turning and the waypoint services.
#include "engine/core/Transform.h"
#include "game/fighters/TovekAI.h"

namespace game {

bool TovekAI::MoveTo(engine::Vec3 /*location*/, float /*moveSpeed*/, float /*turnSpeed*/, std::string_view /*animName*/,
                     float /*animT*/, std::string_view /*dir*/, float /*closestPointDistance*/) {
    return false;
}
bool TovekAI::GoToCorner(std::string_view /*anim*/, float /*animT*/, float /*moveSpeed*/, float /*turnSpeed*/,
                         std::string_view /*dir*/) {
    return false;
}
void TovekAI::GetNextCorner() {}
void TovekAI::RotateTo(engine::Vec3 /*location*/, float /*speed*/) {}
bool TovekAI::TurnTo(engine::Vec3 /*location*/, std::string_view /*leftTurnAnim*/, std::string_view /*rightTurnAnim*/,
                     float /*animT*/, float /*turnSpeed*/, bool /*playAnims*/) {
    return true;
}
std::string TovekAI::GetTurnAnim(std::string_view /*dir*/) const {
    return {};
}
int TovekAI::AngleDir(engine::Vec3 fwd, engine::Vec3 targetDir, engine::Vec3 up) {
    const float d = engine::math::Dot(engine::math::Cross(fwd, targetDir), up);
    return d > 0.0f ? 1 : (d < 0.0f ? -1 : 0);
}
engine::Vec3 TovekAI::NextWayPoint() {
    return endDestination;
}
bool TovekAI::CheckWayPointRotation() {
    return false;
}
bool TovekAI::WayPointTurning() {
    return true;
}

}  // namespace game
