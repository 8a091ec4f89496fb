/*
 * Moves the object every frame by speed times frame time, so the distance covered in a second does
 * not depend on the frame rate.
 */
#include "game/foundation/BulletScriptForScreenshots.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace game {

void BulletScriptForScreenshots::OnStart() {
    engine::Log::Info("bullet");
}

void BulletScriptForScreenshots::OnUpdate() {
    engine::Transform& t = GetTransform();
    // The forward axis is read again each frame, so turning the object bends its path. At speed
    // 20, a 0.05 s frame moves it 1 unit.
    t.SetPosition(t.Position() + t.Forward() * bulletSpeed * engine::Time::DeltaTime());
}

REFLECT_COMPONENT(BulletScriptForScreenshots, FIELDS(bulletSpeed));

}  // namespace game
