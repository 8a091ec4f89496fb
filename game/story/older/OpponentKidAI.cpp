/*
 * Makes a kid run from the player within a rectangular pool. OnUpdate measures the distance to the
 * player; inside listenRange it calls StartFleeing, which gets a point from FindFleePoint and
 * sends the NavMeshAgent there. isMovingAwayFromPlayer links the steps: while it is set no new
 * point is chosen, and arrival clears it, so a kid that is still too near sets off again on a
 * later update. Without a player or an agent nothing moves.
 */
#include "game/story/older/OpponentKidAI.h"

#include <array>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "game/story/older/GameManager.h"

namespace game {

void OpponentKidAI::OnStart() {
    const engine::Transform& self = GetTransform();
    if (self.ChildCount() > 0) {
        // Only child 0 itself is asked for the animator, not the objects below it. If it has none,
        // SetAnimState does nothing and the kid moves without changing its animation state.
        m_animator = engine::Ref<engine::Animator>(self.GetChild(0)->Object().GetComponent<engine::Animator>());
    }
    agent = engine::Ref<engine::NavMeshAgent>(GetComponent<engine::NavMeshAgent>());
    if (!agent) engine::Log::Warning("OpponentKidAI on {}: no NavMeshAgent; the kid cannot run", Object().Path());
}

engine::SceneObject* OpponentKidAI::Player() const {
    // An assigned playerObj wins. Otherwise the manager's player is fetched at each call, so a
    // change of player is followed.
    if (playerObj) return playerObj.Get();
    if (GameManager* manager = GameManager::Instance.Get()) {
        if (engine::Transform* player = manager->fpsPlayer.Get()) return &player->Object();
    }
    return nullptr;
}

void OpponentKidAI::OnUpdate() {
    engine::SceneObject* player = Player();
    engine::NavMeshAgent* runner = agent.Get();
    if (!player || !runner) return;
    const float distance = engine::math::Distance(player->GetTransform().Position(), GetTransform().Position());
    if (distance < listenRange && !isMovingAwayFromPlayer) {
        StartFleeing();
    } else if (distance >= listenRange) {
        // Leaving the range re-arms the warning in StartFleeing, which is thus logged once per
        // approach and not at every update.
        saidNoFleePoint_ = false;
    }
    if (isMovingAwayFromPlayer && runner->RemainingDistance() < kArrivedDistance) {
        runner->Stop();
        isMovingAwayFromPlayer = false;
        SetAnimState(kIdleState);
        engine::Log::Info("Stopping Agent");
    }
}

void OpponentKidAI::StartFleeing() {
    engine::Vec3 target{0.0f};
    foundNewPoint = FindFleePoint(target);
    if (!foundNewPoint) {
        if (!saidNoFleePoint_) {
            engine::Log::Warning("OpponentKidAI on {}: no flee point inside the pool; the kid stays put",
                                 Object().Path());
        }
        saidNoFleePoint_ = true;
        // isMovingAwayFromPlayer stays false here, so the search is repeated at the next update
        // while the player remains in range.
        return;
    }
    saidNoFleePoint_ = false;
    agent->SetDestination(target);
    // Undoes the Stop that OnUpdate made when the last run ended.
    agent->Resume();
    isMovingAwayFromPlayer = true;
    SetAnimState(kRunState);
}

bool OpponentKidAI::InsidePool(engine::Vec3 point) const {
    // The corners lie on the ground plane, so their y is compared with the world z. The borders
    // are outside: with x from 0 to 10, a point at x = 10 is refused.
    return bottomLeft.x < point.x && point.x < topRight.x && bottomLeft.y < point.z && point.z < topRight.y;
}

// The four directions in a random order: the first one inside is as likely as drawing until one is inside, and the
// search ends after four tries.
bool OpponentKidAI::FindFleePoint(engine::Vec3& point) const {
    std::array<engine::Vec3, 4> offsets{engine::Vec3{kFleeDistance, 0, 0}, engine::Vec3{-kFleeDistance, 0, 0},
                                        engine::Vec3{0, 0, kFleeDistance}, engine::Vec3{0, 0, -kFleeDistance}};
    const engine::Vec3 from = GetTransform().Position();
    for (int i = 0; i < static_cast<int>(offsets.size()); ++i) {
        // Swaps a random entry from the untried rest into place i, so no direction is tested
        // twice. The upper bound has to be exclusive: at i = 3 the call is Range(3, 4), and only
        // index 3 exists.
        std::swap(offsets[i], offsets[engine::Random::Range(i, static_cast<int>(offsets.size()))]);
        if (InsidePool(from + offsets[i])) {
            // `point` is written only on success; after a false result the caller must not use it.
            point = from + offsets[i];
            return true;
        }
    }
    return false;
}

void OpponentKidAI::SetAnimState(int state) {
    if (engine::Animator* animator = m_animator.Get()) animator->SetInteger("AnimState", state);
}

REFLECT_RECORD(Point, FIELDS(x, y));
REFLECT_COMPONENT(OpponentKidAI,
                  FIELDS(listenRange, bottomLeft, topRight, playerObj, m_animator, agent, foundNewPoint,
                         isMovingAwayFromPlayer),
                  RULES(AtLeast(listenRange, 0.0f)));

}  // namespace game
