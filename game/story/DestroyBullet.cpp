/*
 * Counts a timer down in each update and destroys the owning object in the first update that finds
 * it used up. With 1.0 and frames of 0.25, four updates reach 0 and the fifth destroys.
 */
#include "game/story/DestroyBullet.h"

#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace game {

void DestroyBullet::OnUpdate() {
    if (timeToDestroy <= 0.0f) {
        if (!IsDestroying()) engine::Destroy(Object());
        return;
    }
    timeToDestroy -= engine::Time::DeltaTime();
}

REFLECT_COMPONENT(DestroyBullet, FIELDS(timeToDestroy));

}  // namespace game
