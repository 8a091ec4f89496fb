// TovekAI: the senses (vision with alert tags, the contact sense) and the line-of-sight services.
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/fighters/TovekAI.h"

namespace game {

engine::Vec3 TovekAI::Center() const {
    return GetTransform().Position() + centerPosition;
}
engine::Vec3 TovekAI::ViewDirection() const {
    const engine::Transform* view = vision.head ? vision.head.Get() : &GetTransform();
    return view->Forward();
}
void TovekAI::VisionCheck() {}
void TovekAI::SurroundingsCheck() {}
void TovekAI::SawAlertTag(engine::Collider& /*alertObj*/, int /*index*/) {}
engine::SceneObject* TovekAI::CheckSurroundingForTarget() {
    return nullptr;
}
bool TovekAI::RayCastObjectColliders(engine::SceneObject& /*go*/, int /*layersToHit*/, int /*minDetectionScore*/) {
    return false;
}
bool TovekAI::CheckTargetVisibleWithRay(const engine::SceneObject& /*target*/, engine::Vec3 /*startDir*/,
                                        engine::Vec3 /*targetDir*/, float /*rayDistance*/, int /*layers*/) {
    return false;
}
bool TovekAI::CheckObjectCompletelyVisible(const engine::SceneObject* /*go*/, int /*layersToHit*/,
                                           int /*minDetectionScore*/) {
    return false;
}
float TovekAI::PreviousStateVAngle() const {
    return 0.0f;
}
float TovekAI::PreviousStateVRange() const {
    return 0.0f;
}
void TovekAI::VisionParameters(float& angle, float& range) const {
    angle = 0.0f;
    range = 0.0f;
}
void TovekAI::RefreshEnemyDistances() {}
bool TovekAI::SameCharacter(const engine::Transform& a, const engine::Transform& b) {
    return a.IsChildOf(b) || b.IsChildOf(a);
}

}  // namespace game
