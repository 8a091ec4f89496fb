/*
 * Switches on one burst object at start, then removes its own object after a delay, or as soon as
 * it is disabled.
 */
#include "game/cover/BulletParticleSelector.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/cover/WaterColourIndex.h"
#include "game/foundation/GameSettings.h"

namespace game {

void BulletParticleSelector::OnStart() {
    // Stored ids count from 1, so id 3 picks entry 2; testingIndex is already 0-based.
    const int wanted = isTesting ? testingIndex : GameSettings::SelectedBulletId() - 1;
    const int index =
        ClampWaterColourIndex(wanted, burstParticleObjects.size(), "BulletParticleSelector on " + Object().Path());
    // A negative index shows nothing, yet the timed removal below is still scheduled.
    if (index >= 0)
        if (engine::SceneObject* burst = burstParticleObjects[static_cast<size_t>(index)].Get()) burst->SetActive(true);
    engine::Destroy(Object(), destroyTime);
}

void BulletParticleSelector::OnDisable() {
    engine::Destroy(Object());
}

REFLECT_COMPONENT(BulletParticleSelector, FIELDS(burstParticleObjects, destroyTime, isTesting, testingIndex),
                  RULES(AtLeast(destroyTime, 0), AtLeast(testingIndex, 0)));

}  // namespace game
