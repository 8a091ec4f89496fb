// TovekAI: death, the delayed calls and the ragdoll.
#include "engine/physics/Collider.h"
#include "game/fighters/TovekAI.h"

namespace game {

void TovekAI::RagdollOrDeathAnim() {}
void TovekAI::DestroyMe() {}
void TovekAI::CancelDestroy() {}
void TovekAI::CancelDeathDoll() {}
const std::vector<engine::Ref<engine::Collider>>& TovekAI::GetRagdollColliders() {
    return ragdollColliders_;
}
std::vector<engine::Ref<engine::Transform>> TovekAI::GetRagdollTransforms() {
    return {};
}
void TovekAI::EnableRagdoll() {}
void TovekAI::DisableRagdoll(bool /*reset*/) {}
void TovekAI::CollectRagdollColliders() {}

}  // namespace game
