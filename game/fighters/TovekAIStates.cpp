// TovekAI: state changes and the orders other components give (hit, death, distraction, attack, enemies).
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "game/fighters/TovekAI.h"

namespace game {

void TovekAI::SetState(State newState) {
    const int value = static_cast<int>(newState);
    if (value < static_cast<int>(State::normal) || value > static_cast<int>(State::death)) {
        engine::Log::Info("Trying to set state to a value that is not defined.");
        return;
    }
    state = newState;
    CheckState();
    if (state == State::normal || state == State::alert) {
        if (distanceCull) RegisterWithCuller();
    } else {
        UnregisterFromCuller();
    }
}

void TovekAI::ChangeState(const std::string& /*newState*/) {}
void TovekAI::Hit(engine::SceneObject* /*enemy*/, bool /*callOthers*/) {}
void TovekAI::KnockOut(engine::SceneObject* /*enemy*/, bool /*callOthers*/) {}
void TovekAI::TurnToHitState(std::string_view /*typeOfHit*/, engine::SceneObject* /*enemy*/, bool /*callOthers*/) {}
void TovekAI::Death(bool /*callOthers*/, engine::SceneObject* /*enemy*/, bool /*comingFromDeathDoll*/) {}
void TovekAI::DeathDoll(float /*timeToRagdoll*/, bool /*callOthers*/, engine::SceneObject* /*enemy*/) {}
void TovekAI::DeathDollCall() {}
void TovekAI::CallOthersOnDeath(bool /*callOthers*/, engine::SceneObject* /*enemy*/) {}
void TovekAI::Distract(engine::Vec3 /*location*/, bool /*playAudio*/) {}
void TovekAI::Attack() {}
void TovekAI::SetEnemy(engine::SceneObject* /*enemy*/, bool /*turnStateToAttack*/, bool /*randomizePoint*/) {}
void TovekAI::SetTarget(engine::SceneObject* /*enemy*/, bool /*randomizePoint*/, bool /*applyAttackVisionForFrame*/) {}
void TovekAI::IgnoreEnemy(engine::Collider* /*collider*/) {}
void TovekAI::Surprised() {}
void TovekAI::TurnToAttackState() {}
void TovekAI::MoveToLocation(engine::Vec3 /*location*/, bool /*randomize*/) {}
void TovekAI::IgnoreMoveToLocation() {}
void TovekAI::StayIdle() {}
bool TovekAI::IsIdle() const {
    return false;
}
bool TovekAI::IsCompanion(const engine::SceneObject* /*enemy*/) const {
    return false;
}
void TovekAI::DeathReset() {}

}  // namespace game
