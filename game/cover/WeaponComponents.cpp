/*
 * Adds the cover game's weapon, bullet and bullet effect component types to a registry that the
 * caller passes in; nothing is stored here.
 */
#include "game/cover/WeaponComponents.h"

#include "engine/core/TypeInfo.h"
#include "game/cover/BreakableBullet.h"
#include "game/cover/BulletGarage.h"
#include "game/cover/BulletMaterialSelector.h"
#include "game/cover/BulletParticleSelector.h"
#include "game/cover/BulletParticles.h"
#include "game/cover/BulletScript.h"
#include "game/cover/BulletScriptStory.h"
#include "game/cover/BulletScriptTimeLine.h"
#include "game/cover/BulletSpawner.h"
#include "game/cover/ChangeBulletColor.h"
#include "game/cover/ChangeBulletColorStory.h"
#include "game/cover/ChangeBulletTrail.h"
#include "game/cover/EnemyBulletStoryCover.h"
#include "game/cover/StarExplosionEffect.h"
#include "game/cover/WeaponManager.h"
#include "game/cover/WeaponScript.h"
#include "game/cover/WeaponSwitcher.h"

namespace game {

// Add takes each type as a template argument, so the full class headers are included here, while
// callers get by with the small header. A new component of this group needs both its include and
// its own Add line. WeaponStr is not listed because it is a plain record, not a component.
void RegisterWeaponComponents(engine::ComponentRegistry& registry) {
    registry.Add<WeaponManager>();
    registry.Add<WeaponScript>();
    registry.Add<WeaponSwitcher>();
    registry.Add<BulletScript>();
    registry.Add<EnemyBulletStoryCover>();
    registry.Add<BulletScriptTimeLine>();
    registry.Add<BulletScriptStory>();
    registry.Add<BulletParticles>();
    registry.Add<BulletParticleSelector>();
    registry.Add<BulletMaterialSelector>();
    registry.Add<ChangeBulletTrail>();
    registry.Add<ChangeBulletColor>();
    registry.Add<ChangeBulletColorStory>();
    registry.Add<StarExplosionEffect>();
    registry.Add<BreakableBullet>();
    registry.Add<BulletSpawner>();
    registry.Add<BulletGarage>();
}

}  // namespace game
