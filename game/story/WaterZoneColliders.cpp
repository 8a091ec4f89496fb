/*
 * Classifies colliders by tag and forwards failures without keeping any state; refusing a request
 * after the level has ended is left to UIMangerStory.
 */
#include "game/story/WaterZoneColliders.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "game/story/UIMangerStory.h"

namespace game::water {

bool IsCharacter(const engine::Collider& collider) {
    const engine::SceneObject* parent = collider.Object().Parent();
    return parent && parent->CompareTag("PlayerCol");
}

bool IsVehicle(const engine::Collider& collider) {
    return collider.Object().Parent() && collider.Object().CompareTag("car");
}

void FailLevel(float delay, const char* zone) {
    if (!UIMangerStory::Instance) {
        engine::Log::Warning("{}: a vehicle is in the water but the scene has no UIMangerStory", zone);
        return;
    }
    // The result is dropped: false means an earlier ending already stands, and the zone has
    // nothing more to do.
    UIMangerStory::Instance->LevelFailed(delay);
}

}  // namespace game::water
