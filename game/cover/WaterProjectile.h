#pragma once
// WaterProjectile: what the water projectiles (BulletScript, EnemyBulletStoryCover, BulletScriptTimeLine,
// BulletScriptStory) have in common: the body, collider and trail they fetch, the flight flag, the owner, the colour
// records, and the steps they share: straight flight, the splash point, the droplet a projectile becomes on its
// first contact with anything but another projectile, the colour a player's projectile wears, and a counted hit.
// It is no component of its own; each projectile reflects the fields content may set.

#include <string>
#include <vector>

#include "engine/content/AssetRef.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Material.h"

namespace engine {
class Collider;
class MeshRenderer;
class Rigidbody;
class SceneObject;
class TrailRenderer;
class Transform;
}  // namespace engine

namespace game {

class BulletParticles;
class EnemyCoverController;
class PlayerAnimationController;
class PlayerStats;

class WaterProjectile : public engine::Component {
public:
    /// One water colour, in the order and with the ids of the water-colour shop. (BulletScriptStory has its own,
    /// smaller record of this name.)
    struct BulletStr {
        SOAK_RECORD(BulletStr)
        std::string name;
        engine::AssetRef<engine::Material> backMat;
        /// Colour id, 1-based, as in the water-colour shop.
        int id = 0;
        engine::AssetRef<engine::Material> frontMat;
        engine::AssetRef<engine::Material> trailMat;
        /// This colour's particle set, a child of the projectile.
        engine::Ref<BulletParticles> associatedParticlesObject;
    };

    /// Fetched when it starts (BulletScriptStory: when enabled).
    engine::Ref<engine::Rigidbody> rb;
    engine::Ref<engine::Collider> col;
    /// Flying: from start until the first contact.
    bool canMove = false;
    /// Fired by the player.
    bool playerBullet = false;
    /// Fetched when it wakes (BulletScriptStory: when enabled).
    engine::Ref<engine::TrailRenderer> tr;

    /// The collider stops being a trigger.
    void OffColliderTrigger();

protected:
    /// Order of a colour's two materials on the blob.
    enum class BlobOrder { FrontBack, BackFront };

    /// The face the player makes when a projectile hits it.
    static constexpr int kHurtExpression = 3;

    /// Moves along its own forward axis by `speed` (units per second) times this frame's time.
    void FlyForward(float speed);
    /// Creates `prefab` (nothing when empty) at `waterSplashPos`, or at the projectile when that is not set, under
    /// `parent` (null: the scene root).
    void SpawnAtSplashPoint(const engine::TemplateRef& prefab, const engine::Ref<engine::Transform>& waterSplashPos,
                            engine::SceneObject* parent);
    /// The flight ends at a contact: the trail stops emitting, `particles` (when given) stop and hide, `splash`
    /// appears at the splash point under `parent`, canMove := false. A rigid body falls from here on with a random
    /// kick (a little sideways, up and back, world axes) and its collider is solid from the next frame on.
    void BecomeDroplet(const engine::TemplateRef& splash, const engine::Ref<engine::Transform>& waterSplashPos,
                       engine::SceneObject* parent, BulletParticles* particles);
    /// Dresses the projectile at its start and switches its particle set on: a player's projectile takes the colour
    /// of WaterColourId (blob materials in `order`, trail material and particle set; a colour not listed keeps the
    /// template's look), an enemy's the particle set of the first colour.
    void WearWaterColour(const std::vector<BulletStr>& bullets, bool isTesting, int testingBulletId, BlobOrder order,
                         engine::MeshRenderer* mesh, engine::Ref<BulletParticles>& selected);

    /// The container projectiles, splashes and bursts live under; null when the level has none.
    static engine::SceneObject* Container();
    /// The colour id a player's projectile wears: `testingBulletId` while testing, else the selected one.
    static int WaterColourId(bool isTesting, int testingBulletId);
    /// The first record of `bullets` with colour `id`; null when there is none.
    template <class Record>
    static const Record* FindColour(const std::vector<Record>& bullets, int id) {
        for (const Record& colour : bullets)
            if (colour.id == id) return &colour;
        return nullptr;
    }
    /// The enemy a player's projectile counts a hit on when it enters `hit`: one tagged "Enemy" with an
    /// EnemyCoverController above it. That enemy's position routine flag is cleared; null when the player is dead.
    static EnemyCoverController* EnemyToDamage(engine::SceneObject& hit);
    /// A counted hit on the player: `damage` off its health and the hurt face (each part when given).
    static void HurtPlayer(PlayerStats* stats, PlayerAnimationController* animation, float damage);
};

}  // namespace game
