/*
 * One endless routine, started on enabling and stopped by its handle on disabling, waits, then
 * spawns, pushes and times out a single shot per turn.
 */
#include "game/frontend/mainmenuBullet.h"

#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void mainmenuBullet::OnEnable() {
    shooting_ = StartRoutine(shoot(kShotInterval));
}

void mainmenuBullet::OnDisable() {
    StopRoutine(shooting_);
}

engine::Routine mainmenuBullet::shoot(float interval) {
    for (;;) {
        co_await engine::Wait(interval);
        // Tested after the wait, so a missing muzzle or template costs one shot and the loop never
        // spins without waiting.
        if (!origin || !bulletobj.IsSet()) continue;
        engine::SceneObject* shot = engine::Instantiate(bulletobj, origin->Position(), origin->Rotation());
        if (!shot) continue;
        if (auto* body = shot->GetComponent<engine::Rigidbody>()) body->AddForce(origin->Forward() * kShotForce);
        engine::Destroy(shot, kShotLifetime);
    }
}

REFLECT_COMPONENT(mainmenuBullet, FIELDS(origin, bulletobj));

}  // namespace game
