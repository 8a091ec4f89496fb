/*
 * Fires a timed series of projectile fans. SpawnThreeBullets starts the Preview routine, which
 * alternates Volley with a wait, while isSpawning turns away further calls until the series ends
 * or the component is disabled.
 */
#include "game/cover/BulletSpawner.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace game {

namespace {

constexpr int kVolleys = 3;
constexpr float kSpreadDegrees = 10.0f;

}  // namespace

void BulletSpawner::SpawnThreeBullets() {
    if (isSpawning) return;
    StartRoutine(Preview());
}

void BulletSpawner::OnDisable() {
    StopAllRoutines();
    // A stopped routine never reaches its own reset, so without this line every later call would
    // return early.
    isSpawning = false;
}

engine::Routine BulletSpawner::Preview() {
    isSpawning = true;
    for (int volley = 0; volley < kVolleys; ++volley) {
        Volley();
        // The wait follows the last volley too: with a delay of 0.4 s, volleys come at 0, 0.4 and
        // 0.8 s, and a new preview is accepted from 1.2 s.
        co_await engine::Wait(delay);
    }
    isSpawning = false;
}

void BulletSpawner::Volley() {
    if (!bulletGameObject) return;
    const engine::Vec3 localX(1.0f, 0.0f, 0.0f);
    for (const engine::Ref<engine::Transform>& ref : bulletSpawnPoints) {
        const engine::Transform* point = ref.Get();
        if (!point) continue;
        const engine::Quat rotation = point->Rotation();
        engine::Instantiate(bulletGameObject, point->Position(), rotation);
        engine::Instantiate(bulletGameObject, point->Position(),
                            rotation * engine::math::AngleAxis(kSpreadDegrees, localX));
        engine::Instantiate(bulletGameObject, point->Position(),
                            rotation * engine::math::AngleAxis(-kSpreadDegrees, localX));
    }
}

REFLECT_COMPONENT(BulletSpawner, FIELDS(bulletSpawnPoints, bulletGameObject, delay, isSpawning),
                  RULES(AtLeast(delay, 0.0f)), OPERATIONS(SpawnThreeBullets));

}  // namespace game
