#pragma once
// MachineGunBullet: the turret's water shot (and the shot of any waves enemy gun). It flies straight along its forward
// axis at `bulletSpeed` and is removed after `destructionTime`. Its first contact with anything not tagged "Bullet"
// turns it into a falling droplet with a splash; a player's shot soaks the "Enemy" it entered by `damage`, an enemy's
// shot takes all the health of the "Player" it entered. A player's shot wears the selected water colour; a colour
// without a record keeps the template's look (logged).

#include <vector>

#include "engine/content/TemplateRef.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"
#include "game/cover/WaterProjectile.h"

namespace game {

class MachineGunBullet final : public WaterProjectile {
    SOAK_COMPONENT(MachineGunBullet)
public:
    engine::Ref<engine::MeshRenderer> bulletMesh;
    /// Metres per second.
    float bulletSpeed = 30.0f;
    /// Health a hit takes off an enemy. [>= 0]
    float damage = 20.0f;
    engine::Ref<engine::Transform> waterSplashPos;
    engine::TemplateRef waterSplashPrefab;
    /// Lifetime, seconds. [> 0]
    float destructionTime = 3.0f;
    std::vector<BulletStr> bullets;
    bool isTesting = false;
    int testingBulletId = 1;
    engine::Ref<BulletParticles> selectedBulletParticles;

    /// The index of the first record of `bullets` with this id; -1 when there is none.
    int BulletIndexFinder(int bulletIndex) const;
    void BulletMaterialSelector();
    void EnableBulletParticles();
    void DisableBulletParticles();

    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void OnStart() override;
};

}  // namespace game
