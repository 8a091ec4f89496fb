#pragma once
// TovekAIEnemyManager: sits on a target (the player, or any fighter that is being attacked) and decides which of the
// fighters attacking that target may strike next, so that melee attackers take turns.
//
// Every `attackTimer` seconds the manager drops every scheduled fighter that is dead or whose enemy no longer lies
// inside this object's hierarchy; then, when fighters remain, `callEnemies` is on and none of them is attacking
// already, it shuffles the schedule and orders the first one to Attack(). With `callEnemies` off the manager orders
// nothing and fighters attacking this target hold back.
//
// The attack behaviour schedules itself on its enemy's manager (adding the component to the enemy when missing);
// the cover shooter adds the component without scheduling itself.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class TovekAI;

class TovekAIEnemyManager final : public engine::Component {
    SOAK_COMPONENT(TovekAIEnemyManager)
public:
    /// The fighters attacking this target, in the order of the last shuffle.
    std::vector<engine::Ref<TovekAI>> enemiesScheduled;
    /// Seconds between two attack orders. [>= 0]
    float attackTimer = 5.0f;
    /// The manager orders attacks; off: fighters attacking this target hold back.
    bool callEnemies = true;
    /// Seconds since the last pass.
    float _timer = 0.0f;

    /// Schedules `enemy` (no duplicates).
    void AddEnemy(TovekAI& enemy);
    /// Drops `enemy` from the schedule (nothing when it is not scheduled).
    void RemoveEnemy(const TovekAI& enemy);
    /// Whether `enemy` is scheduled.
    bool IsScheduled(const TovekAI& enemy) const;
    /// Puts the schedule in a uniformly random order (a single entry stays).
    void Shuffle();

    /// The manager on `target`, added when it has none. The attack behaviours call this on their enemy.
    static TovekAIEnemyManager& On(engine::SceneObject& target);

protected:
    void OnUpdate() override;

private:
    /// Drops dead fighters and fighters no longer fighting this target (and emptied handles).
    void DropStaleEnemies();
    /// Whether `enemy` still fights this target and lives.
    bool StillAttacksMe(const TovekAI& enemy) const;
    /// Orders the first fighter of a fresh shuffle to attack, unless one is attacking already.
    void OrderNextAttack();
};

}  // namespace game
