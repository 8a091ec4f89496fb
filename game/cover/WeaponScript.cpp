/*
 * Fires one gun and poses its model. WeaponManager's burst calls Fire, which moves the spawn point
 * to the muzzle, turns it by the next spread step and instantiates the bullet there, then deals
 * with the bullet camera, parenting, sound and haptics. While enabled, a player gun also listens
 * to WeaponManager's two static events: LookAtEnemy aims it, and OrginalTransform puts it back in
 * the pose saved by OnWake. Enemy guns do not subscribe.
 */
#include "game/cover/WeaponScript.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/packages/Haptics.h"
#include "game/cover/BulletScript.h"
#include "game/cover/EnemeyCoverControllerManager.h"
#include "game/cover/EnemyCoverController.h"
#include "game/cover/Managers.h"
#include "game/cover/PlayerCoverController.h"
#include "game/cover/PlayerManager.h"
#include "game/cover/SpawendBulletManager.h"
#include "game/cover/UIManager.h"
#include "game/cover/WeaponManager.h"

namespace game {

namespace {
/// Enemy shots start this many degrees nose-down.
constexpr float kEnemyPitch = 5.0f;
/// Enemy guns play at half volume.
constexpr float kEnemyVolume = 0.5f;
/// The aimed gun sits this far forward of its holder.
const engine::Vec3 kAimLocalPosition{0.0f, 0.0f, 0.2f};
/// The aim point is this far above the target's origin.
constexpr float kAimHeight = 1.0f;

/// The local turn that lines a gun model's barrel up with its forward axis, by model name. Built once: the gun
/// aims every frame and the turns never change.
const engine::Quat& AxisCorrection(const std::string& gunName) {
    static const engine::Quat kG1 = engine::math::Euler({0.0f, -90.0f, 0.0f});
    static const engine::Quat kG15 = engine::math::Euler({0.0f, 90.0f, 15.0f});
    static const engine::Quat kOther = engine::math::Euler({0.0f, 90.0f, 0.0f});
    // The match is exact, so a renamed model silently gets the general 90 degree turn.
    if (gunName == "G1") return kG1;
    if (gunName == "G15") return kG15;
    return kOther;
}

// A missing manager or UI counts as a closed shop, so the shot sound still plays.
bool ShopOpen() {
    Managers* managers = Managers::Instance.Get();
    game::UIManager* ui = managers ? managers->UIManager() : nullptr;
    return ui && ui->isShopOpen;
}
}  // namespace

// A gun without a manager counts as an enemy gun: half volume, enemy spread and no event
// subscription. The reference therefore has to be set before the gun is enabled.
bool WeaponScript::OnPlayer() const {
    const WeaponManager* wm = weaponManager.Get();
    return wm && wm->isOnPlayer;
}

void WeaponScript::OnWake() {
    // The rest pose must be read before LookAtEnemy first moves the gun; otherwise
    // OrginalTransform would return it to an aimed pose.
    _originalPosition = GetTransform().LocalPosition();
    _originalRotation = GetTransform().LocalRotation();
}

void WeaponScript::OnEnable() {
    _audioSource = GetComponent<engine::AudioSource>();
    if (engine::AudioSource* source = _audioSource.Get()) {
        source->playOnAwake = false;
        source->clip = shootingSound;
        if (!OnPlayer()) source->volume = kEnemyVolume;
    }
    _currentRandIndex = 0;
    if (OnPlayer()) {
        if (engine::Transform* spawn = bulletSpawnPoint.Get()) spawn->SetLocalRotation(engine::math::Identity());
        WeaponManager::OnFiringPosition.Add(this, &WeaponScript::LookAtEnemy);
        WeaponManager::OnFiringStopped.Add(this, &WeaponScript::OrginalTransform);
        subscribed_ = true;
    }
}

void WeaponScript::OnDisable() {
    // Tests the recorded flag rather than OnPlayer(), so the handlers are removed even if the
    // manager reference or its isOnPlayer has changed since enabling.
    if (!subscribed_) return;
    WeaponManager::OnFiringPosition.Remove(this, &WeaponScript::LookAtEnemy);
    WeaponManager::OnFiringStopped.Remove(this, &WeaponScript::OrginalTransform);
    subscribed_ = false;
}

void WeaponScript::Fire() {
    engine::Transform* spawn = bulletSpawnPoint.Get();
    if (!spawn) {
        engine::Log::Warning("WeaponScript on {}: no bulletSpawnPoint; no shot", Object().Path());
        return;
    }
    const bool player = OnPlayer();
    engine::Transform& gun = GetTransform();
    // The gun model's first child is taken as the muzzle; without children the spawn point stays
    // where it is.
    engine::Transform* muzzle = gun.ChildCount() > 0 ? gun.GetChild(0) : nullptr;
    if (player) {
        if (muzzle) spawn->SetPosition(muzzle->Position());
        // A burst goes on after the player leaves the firing position, and this drops its
        // remaining shots without using up a spread step. OnPlayer() has already shown that
        // weaponManager is set.
        if (!weaponManager->InFiringPosition) return;
    } else {
        if (muzzle) spawn->SetPosition(muzzle->Position());
        const engine::Vec3 e = spawn->EulerAngles();
        // Pitch is set to a fixed value on each shot, so it does not build up; yaw and roll are
        // kept.
        spawn->SetEulerAngles({kEnemyPitch, e.y, e.z});
    }

    // Spread: the next step of the owner's cyclic order, added to the spawn point's heading.
    const int index = std::clamp(_currentRandIndex, 0, 14);
    const int order = player ? SelectFiringRotationIndexPlayer[static_cast<size_t>(index)]
                             : SelectFiringRotationIndexEnemy[static_cast<size_t>(index)];
    // The order tables are reflected fields and may hold other values than the defaults, so the
    // entry is clamped while still signed, before it becomes an array index.
    const size_t step = static_cast<size_t>(std::clamp(order, 0, 4));
    const float degrees = player ? _randVal1[step] : _randVal2[step];
    _currentRandIndex = (index + 1) % 15;
    // The step is added to the heading left by the previous shot, not to a fixed one. With the gun
    // held still, the default player steps -3, 3, 0, -1, 1 give headings of -3, 0, 0, -1, 0
    // degrees from the start. Because a full row sums to 0, the heading is back at its start after
    // 15 shots; a row with another sum would drift.
    const engine::Vec3 e = spawn->EulerAngles();
    spawn->SetEulerAngles({e.x, e.y + degrees, e.z});

    engine::SceneObject* shot = engine::Instantiate(bullet, spawn->Position(), spawn->Rotation());
    if (!shot) return;  // the engine logged why

    if (player) {
        EnemeyCoverControllerManager* registry = EnemeyCoverControllerManager::Instance.Get();
        EnemyCoverController* last = registry ? registry->GetLastCoverEnemy() : nullptr;
        // Needs the spawned shot's transform, so it can only run after Instantiate. The bullet is
        // marked only if the call returns true.
        if (last && last->TryEnableBulletCamera(&shot->GetTransform())) {
            if (BulletScript* b = shot->GetComponent<BulletScript>()) b->IsHeadShotBullet = true;
        }
    }

    shot->GetTransform().SetPositionAndRotation(spawn->Position(), spawn->Rotation());
    Managers* managers = Managers::Instance.Get();
    if (game::SpawendBulletManager* container = managers ? managers->SpawendBulletManager() : nullptr) {
        if (engine::Transform* parent = container->GetSpawnedBulletParent())
            shot->GetTransform().SetParent(parent, true);
    }

    engine::AudioSource* source = _audioSource.Get();
    if (source && source->clip.IsSet() && !ShopOpen()) source->Play();
    if (player) engine::Haptics::LightImpact();
}

void WeaponScript::LookAtEnemy() {
    if (PlayerCoverController* player = Managers::CurrentPlayerScript()) {
        // Without a current target the last one is kept, so the gun goes on following it while
        // that object exists.
        if (engine::Transform* target = player->CurrentEnemyTarget()) _enemy = target->Object();
    }
    engine::SceneObject* enemy = _enemy.Get();
    if (!enemy) return;  // nothing aimed at yet: keep the pose
    engine::Transform& gun = GetTransform();
    // LookAt has to come before the axis correction: it sets the rotation anew each frame, so the
    // correction multiplied in below does not pile up.
    gun.LookAt(enemy->GetTransform().Position() + engine::math::Up() * kAimHeight);
    gun.SetLocalPosition(kAimLocalPosition);
    gun.SetLocalRotation(gun.LocalRotation() * AxisCorrection(Object().Name()));  // a turn in the gun's own space
}

void WeaponScript::OrginalTransform() {
    engine::Transform& gun = GetTransform();
    constexpr float kTolerance = 1e-5f;
    // The tolerance applies to the squared distance, so offsets below about 0.003 units count as
    // being at rest.
    const bool samePosition = engine::math::SqrMagnitude(gun.LocalPosition() - _originalPosition) < kTolerance;
    // A quaternion and its negative are the same rotation, hence the absolute value. The limit
    // corresponds to a difference of about half a degree.
    const bool sameRotation = std::abs(engine::math::Dot(gun.LocalRotation(), _originalRotation)) > 1.0f - kTolerance;
    if (samePosition && sameRotation) return;
    gun.SetLocalPosition(_originalPosition);
    gun.SetLocalRotation(_originalRotation);
}

REFLECT_COMPONENT(WeaponScript,
                  FIELDS(weaponManager, bulletSpawnPoint, bullet, shootingSound, _randVal1, _randVal2,
                         SelectFiringRotationIndexPlayer, SelectFiringRotationIndexEnemy),
                  OPERATIONS(Fire, LookAtEnemy, OrginalTransform));

}  // namespace game
