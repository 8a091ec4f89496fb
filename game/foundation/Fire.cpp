/*
 * Counts scaled time since the last shot and spawns two effects on an accepted key press, falling
 * back to its own position without a muzzle.
 */
#include "game/foundation/Fire.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Time.h"
#include "engine/ui/Input.h"

namespace game {

void Fire::OnUpdate() {
    timer += engine::Time::DeltaTime();
    // A press that comes too early is dropped, not queued. With timer at 0 the first shot waits
    // out shotDelay too.
    if (!engine::Input::GetKeyDown(engine::Key::F) || timer < shotDelay) return;
    timer = 0.0f;
    const engine::Transform* muzzle = gunBulletObject.Get();
    const engine::Vec3 at = muzzle ? muzzle->Position() : GetTransform().Position();
    engine::Instantiate(bulletParticleLine, at, engine::math::Identity());
    engine::Instantiate(blastParticleLine, at, engine::math::Identity());
}

REFLECT_COMPONENT(Fire, FIELDS(bulletParticleLine, blastParticleLine, gunBulletObject, shotDelay, timer),
                  RULES(AtLeast(shotDelay, 0)));

}  // namespace game
