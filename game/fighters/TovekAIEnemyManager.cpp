/*
 * Works as a timed pass over a list of handles: OnUpdate gathers frame time, and when attackTimer
 * is reached it prunes the list and then picks an attacker. The prune has to come first, because
 * OrderNextAttack dereferences the handles without a null test.
 */
#include "game/fighters/TovekAIEnemyManager.h"

#include <algorithm>
#include <utility>

#include "engine/content/Reflect.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/fighters/TovekAI.h"

namespace game {

void TovekAIEnemyManager::AddEnemy(TovekAI& enemy) {
    if (!IsScheduled(enemy)) enemiesScheduled.emplace_back(&enemy);
}

void TovekAIEnemyManager::RemoveEnemy(const TovekAI& enemy) {
    // An emptied handle gives null and matches no fighter here; DropStaleEnemies clears those.
    std::erase_if(enemiesScheduled, [&](const engine::Ref<TovekAI>& entry) { return entry.Get() == &enemy; });
}

bool TovekAIEnemyManager::IsScheduled(const TovekAI& enemy) const {
    return std::ranges::any_of(enemiesScheduled,
                               [&](const engine::Ref<TovekAI>& entry) { return entry.Get() == &enemy; });
}

void TovekAIEnemyManager::Shuffle() {
    const int count = static_cast<int>(enemiesScheduled.size());
    for (int i = 0; i < count - 1; ++i) {
        // Each place draws from itself and the places after it: with three entries, i = 0 draws
        // from 0 to 2 and i = 1 from 1 to 2. The upper bound has to be exclusive, since index
        // `count` is past the end.
        std::swap(enemiesScheduled[i], enemiesScheduled[engine::Random::Range(i, count)]);
    }
}

TovekAIEnemyManager& TovekAIEnemyManager::On(engine::SceneObject& target) {
    if (auto* manager = target.GetComponent<TovekAIEnemyManager>()) return *manager;
    return *target.AddComponent<TovekAIEnemyManager>();
}

void TovekAIEnemyManager::OnUpdate() {
    _timer += engine::Time::DeltaTime();
    if (_timer < attackTimer) return;
    // Time beyond attackTimer is dropped, not carried over. An attackTimer of 0 gives a pass on
    // every update.
    _timer = 0.0f;
    DropStaleEnemies();
    if (!enemiesScheduled.empty() && callEnemies) OrderNextAttack();
}

bool TovekAIEnemyManager::StillAttacksMe(const TovekAI& enemy) const {
    if (enemy.IsDead()) return false;
    const engine::SceneObject* target = enemy.enemyToAttack.Get();
    // The fighter's target may be a child object, such as a body part, below the manager's object.
    return target && target->GetTransform().IsChildOf(GetTransform());
}

void TovekAIEnemyManager::DropStaleEnemies() {
    std::erase_if(enemiesScheduled, [&](const engine::Ref<TovekAI>& entry) {
        const TovekAI* enemy = entry.Get();
        return !enemy || !StillAttacksMe(*enemy);
    });
}

void TovekAIEnemyManager::OrderNextAttack() {
    const bool oneAttacking = std::ranges::any_of(
        enemiesScheduled, [](const engine::Ref<TovekAI>& entry) { return entry.Get()->isAttacking; });
    if (oneAttacking) return;
    Shuffle();
    // front() relies on OnUpdate having found the list non-empty; Shuffle keeps its size.
    enemiesScheduled.front().Get()->Attack();
}

REFLECT_COMPONENT(TovekAIEnemyManager, FIELDS(enemiesScheduled, attackTimer, callEnemies, _timer),
                  RULES(AtLeast(attackTimer, 0)), OPERATIONS(Shuffle));

}  // namespace game
