/*
 * Keeps the scene's enemies in a list without duplicates, which they join and leave themselves,
 * and picks from it the one flagged as last on the last cover. The pick is cached, and the list is
 * searched again once the cached enemy is dead or gone.
 */
#include "game/cover/EnemeyCoverControllerManager.h"

#include <algorithm>

#include "engine/content/Reflect.h"
#include "game/cover/EnemyCoverController.h"

namespace game {

void EnemeyCoverControllerManager::OnWake() {
    Instance = SelfRef<EnemeyCoverControllerManager>();
}

void EnemeyCoverControllerManager::Register(EnemyCoverController* enemy) {
    if (!enemy) return;
    if (std::find(allCoverEneimes.begin(), allCoverEneimes.end(), enemy) != allCoverEneimes.end()) return;
    allCoverEneimes.emplace_back(enemy);
}

void EnemeyCoverControllerManager::UnRegister(EnemyCoverController* enemy) {
    if (!enemy) return;
    auto it = std::find(allCoverEneimes.begin(), allCoverEneimes.end(), enemy);
    if (it != allCoverEneimes.end()) allCoverEneimes.erase(it);
}

EnemyCoverController* EnemeyCoverControllerManager::GetLastCoverEnemy() {
    if (lastCoverEnemy && !lastCoverEnemy->isDead) return lastCoverEnemy.Get();
    // Handles of enemies destroyed without unregistering read empty: drop them.
    std::erase_if(allCoverEneimes, [](const engine::Ref<EnemyCoverController>& e) { return !e; });
    // isDead is not tested here, so a flagged enemy that has died but is still listed is found
    // again; TryEnableBulletCamera refuses it on its side.
    for (const auto& enemy : allCoverEneimes) {
        if (enemy->IsLastEnemyOnLastCover()) {
            lastCoverEnemy = enemy;
            return enemy.Get();
        }
    }
    return nullptr;
}

REFLECT_COMPONENT(EnemeyCoverControllerManager);

}  // namespace game
