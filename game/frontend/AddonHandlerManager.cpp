/*
 * Keeps track of which character model's add-on handler the shop should act on. Handlers register
 * themselves when enabled, each replacing the one before, and the add-on lists ask for the result
 * through Current.
 */
#include "game/frontend/AddonHandlerManager.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "game/frontend/AddonsHandler.h"

namespace game {

void AddonHandlerManager::OnWake() {
    Instance = SelfRef<AddonHandlerManager>();
}

void AddonHandlerManager::RegisterCurrentAddonsHandler(AddonsHandler* handler) {
    currentAddonsHandler = engine::Ref<AddonsHandler>(handler);
}

// Searches the scenes only when no manager or no registered handler exists.
AddonsHandler* AddonHandlerManager::Current(engine::Component& asking) {
    if (Instance && Instance->currentAddonsHandler) return Instance->currentAddonsHandler.Get();
    return asking.GetEngine().FindObjectOfType<AddonsHandler>();
}

REFLECT_COMPONENT(AddonHandlerManager, FIELDS(currentAddonsHandler));

}  // namespace game
