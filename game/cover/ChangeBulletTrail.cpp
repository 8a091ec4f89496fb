/*
 * Dresses the projectile's trail on every enabling, so an object that is switched off and on again
 * takes up a colour stored in between. Without a trail on the object nothing is changed, not even
 * the scale.
 */
#include "game/cover/ChangeBulletTrail.h"

#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TrailRenderer.h"
#include "game/cover/WaterColourIndex.h"
#include "game/foundation/PrefKeys.h"

namespace game {

namespace {
/// The trail of these projectiles is drawn twice as big.
constexpr float kTrailScale = 2.0f;
}  // namespace

void ChangeBulletTrail::OnEnable() {
    _bulletTrail = GetComponent<engine::TrailRenderer>();
    engine::TrailRenderer* trail = _bulletTrail.Get();
    if (!trail) return;
    SetTrailWaterColour(trail, bulletMaterials, keys::Get(keys::WaterColor), "ChangeBulletTrail on " + Object().Path());
    // Set outright, not multiplied, so repeated enabling keeps the scale at 2 instead of growing
    // to 4 and 8.
    GetTransform().SetLocalScale(engine::Vec3(kTrailScale));
    trail->widthMultiplier = kTrailScale;
    engine::Log::Info("tps");
}

REFLECT_COMPONENT(ChangeBulletTrail, FIELDS(bulletMaterials));

}  // namespace game
