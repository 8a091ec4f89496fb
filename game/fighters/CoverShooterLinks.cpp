/*
 * Finds or creates the enemy's manager through the type registry, and puts a null or unbound check
 * in front of each hook so callers get a default instead of an empty function call.
 */
#include "game/fighters/CoverShooterLinks.h"

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

namespace game::CoverShooterLinks {

engine::Component* AttachEnemyManager(engine::SceneObject& enemy) {
    for (const auto& component : enemy.Components())
        if (component && component->GetType().name == kEnemyManagerType) return component.get();
    engine::Engine* engine = engine::Engine::CurrentOrNull();
    const engine::TypeInfo* type = engine ? engine->Registry().Find(kEnemyManagerType) : nullptr;
    if (!type || !type->create) return nullptr;
    // Reached only when the loop found no manager, so repeated calls for one enemy do not stack up
    // managers.
    return enemy.AttachComponent(type->create());
}

bool CallEnemies(const engine::Component* manager) {
    // A missing manager counts as permission to fire, whereas ReceivesCalls answers no when its
    // hook is unbound.
    return !manager || !callEnemiesOf || callEnemiesOf(*manager);
}

AlertWalk AlertWalkOf(const engine::Component* alertBehaviour) {
    if (!alertBehaviour || !alertWalkOf) return {};
    return alertWalkOf(*alertBehaviour);
}

bool ReceivesCalls(const engine::Component& attackBehaviour) {
    return receivesCallsOf && receivesCallsOf(attackBehaviour);
}

}  // namespace game::CoverShooterLinks
