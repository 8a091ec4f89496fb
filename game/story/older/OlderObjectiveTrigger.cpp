/*
 * Reports the player's contact to the GameManager according to the kind of objective, then
 * switches the object off so it cannot count twice.
 */
#include "game/story/older/OlderObjectiveTrigger.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/story/older/GameManager.h"

namespace game {

void OlderObjectiveTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.Object().CompareTag("Player") || !Object().ActiveSelf()) return;
    GameManager* level = GameManager::Instance.Get();
    if (!level) {
        engine::Log::Warning("OlderObjectiveTrigger on {}: no GameManager counts it", Object().Path());
        // Leaves the object switched on, so a later contact can still count once a GameManager is
        // there.
        return;
    }
    if (kind == OlderObjective::Glass) {
        level->generateWowText(&GetTransform());
        level->galssBreak();
    } else {
        level->pickupItems();
    }
    Object().SetActive(false);
}

REFLECT_COMPONENT(OlderObjectiveTrigger, FIELDS(kind));

}  // namespace game
