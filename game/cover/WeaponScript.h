#pragma once
// WeaponScript: one gun model. Fire() spawns a water projectile from the spawn point, turned sideways by the next
// step of a fixed 15-step cyclic spread (player: -3..3 degrees, enemy: -2..2), parents it under the projectile
// container, plays the shot sound (not while the in-level shop is open) and, on the player, a light haptic tap.
// A player gun aims at its target every frame in firing position and goes back to its rest pose otherwise.

#include <array>

#include "engine/audio/AudioClip.h"
#include "engine/content/AssetRef.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class WeaponManager;

class WeaponScript final : public engine::Component {
    SOAK_COMPONENT(WeaponScript)
public:
    /// Player spread steps, degrees.
    static constexpr std::array<float, 5> kPlayerSteps{-3.0f, -1.0f, 0.0f, 1.0f, 3.0f};
    /// Enemy spread steps, degrees.
    static constexpr std::array<float, 5> kEnemySteps{2.0f, 1.0f, 0.0f, -1.0f, -2.0f};
    /// The order of the steps, shot by shot; each row's steps sum to 0.
    static constexpr std::array<int, 15> kPlayerOrder{0, 4, 2, 1, 3, 3, 1, 2, 4, 0, 3, 2, 1, 0, 4};
    static constexpr std::array<int, 15> kEnemyOrder{0, 4, 1, 3, 2, 3, 1, 4, 0, 2, 2, 1, 3, 4, 0};

    /// The owning manager.
    engine::Ref<WeaponManager> weaponManager;
    /// Where projectiles start.
    engine::Ref<engine::Transform> bulletSpawnPoint;
    /// The projectile (carries a BulletScript).
    engine::TemplateRef bullet;
    engine::AssetRef<engine::AudioClip> shootingSound;
    /// Sibling audio source, fetched when enabled.
    engine::Ref<engine::AudioSource> _audioSource;
    /// Position in the spread order; 0 when enabled. [0, 14]
    int _currentRandIndex = 0;
    std::array<float, 5> _randVal1 = kPlayerSteps;
    std::array<float, 5> _randVal2 = kEnemySteps;
    std::array<int, 15> SelectFiringRotationIndexPlayer = kPlayerOrder;
    std::array<int, 15> SelectFiringRotationIndexEnemy = kEnemyOrder;
    /// The gun's local pose when it woke.
    engine::Vec3 _originalPosition{0.0f};
    engine::Quat _originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    /// The enemy the player's gun last aimed at.
    engine::Ref<engine::SceneObject> _enemy;

    /// Spawns one projectile.
    void Fire();
    /// Player gun: turn to the target (subscribed to WeaponManager::OnFiringPosition while enabled).
    void LookAtEnemy();
    /// Player gun: back to the rest pose (subscribed to WeaponManager::OnFiringStopped while enabled).
    void OrginalTransform();

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool OnPlayer() const;
    bool subscribed_ = false;
};

}  // namespace game
