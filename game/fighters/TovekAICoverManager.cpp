/*
 * Tells whether a cover is taken from one fighter's point of view: unheld and held by that fighter
 * both give false.
 */
#include "game/fighters/TovekAICoverManager.h"

#include "engine/content/Reflect.h"
#include "engine/core/Transform.h"

namespace game {

bool TovekAICoverManager::HeldByOther(const engine::Transform& fighter) const {
    return occupiedBy && occupiedBy.Get() != &fighter;
}

REFLECT_COMPONENT(TovekAICoverManager, FIELDS(occupiedBy));

}  // namespace game
