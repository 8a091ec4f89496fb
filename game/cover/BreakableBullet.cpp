#include "game/cover/BreakableBullet.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collision.h"

namespace game {

void BreakableBullet::OnCollisionEnter(const engine::Collision& collision) {
    if (!Object().ActiveInHierarchy()) return;
    engine::SceneObject& hit = collision.GetObject();
    if (!hit.CompareTag("Breakable")) return;
    // Breakable props (ExplosionObject) belong to another mode and are not in this build yet.
    engine::Log::Warning("BreakableBullet on {}: {} is tagged Breakable but has no breakable prop to damage",
                         Object().Path(), hit.Path());
}

REFLECT_COMPONENT(BreakableBullet);

}  // namespace game
