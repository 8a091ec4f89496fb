/*
 * Enter and exit events lead to two separate results: the character switches the linked object,
 * and a departing vehicle requests a delayed failure through the water helpers.
 */
#include "game/story/WaterColliderTrigger.h"

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/story/WaterZoneColliders.h"

namespace game {

void WaterColliderTrigger::OnStart() {
    if (waterColliderZone) waterColliderZone->SetActive(false);
}

void WaterColliderTrigger::OnTriggerEnter(engine::Collider& other) {
    if (water::IsCharacter(other) && waterColliderZone) waterColliderZone->SetActive(true);
}

void WaterColliderTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.Object().Parent()) return;
    // The character is tested first, so a collider that passes both tests switches the object off
    // and does not fail the level.
    if (water::IsCharacter(other)) {
        if (waterColliderZone) waterColliderZone->SetActive(false);
    } else if (water::IsVehicle(other) && !failedLevel_) {
        failedLevel_ = true;
        water::FailLevel(kVehicleFailDelay, "WaterColliderTrigger");
    }
}

REFLECT_COMPONENT(WaterColliderTrigger, FIELDS(waterColliderZone));

}  // namespace game
