#pragma once
// StaticFPSController: the player's water-gun turret of the waves mode. While fire input is on, the next frame fires
// one shot and starts the shot pause (inputDelay + |inputDelay - recoil time|, 0.9 s with the defaults), after which
// input is on again: holding the finger fires at once and then every 0.9 s; each new press fires at once. Shots
// leave from the fire point plus the gun's offset pairs in turn, with a light haptic pulse, a recoil shake and the
// waves shooting quests. The gun turns about its local up axis within 40 degrees either side of its rest direction.
//
// Stones lower its health; at zero the gun is shown wrecked, the touch panel hides and the level is lost. The gun
// list holds locked and unlocked guns ("waveModeWpn" + index = 1); the gun store (ActivateStore) moves the camera to
// the gun, stops time there, lets the player browse the guns and unlock the shown one by a rewarded advert, which also
// sets the water colour. A gun index outside the list shows the first gun instead (logged).

#include <vector>

#include "engine/content/EnumInfo.h"
#include "engine/content/TemplateRef.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {
class Animation;
class SceneObject;
class Slider;
class Transform;
}  // namespace engine

namespace game {

class LevelManagerWaves;
class StaticFPSMobileController;

class StaticFPSController final : public engine::Component {
    SOAK_COMPONENT(StaticFPSController)
public:
    struct Guns {
        SOAK_RECORD(Guns)
        enum class BulletColor { Blue = 0, Pink = 1, Green = 2, Orange = 3, Yellow = 4, Purple = 5 };

        int id = 0;
        engine::Ref<engine::SceneObject> gun;
        engine::Ref<engine::SceneObject> deformedGun;
        engine::Ref<engine::Transform> gunPivot;
        engine::Ref<engine::Transform> deformedGunPivot;
        std::vector<float> bulletXOffsets;
        std::vector<float> bulletYOffsets;
        engine::Ref<engine::Transform> fireSpawnPosition;
        bool shakeAnimation = false;
        std::vector<engine::Ref<engine::Animation>> animatedArms;
        bool unLockStatus = false;
        BulletColor bulletColor = BulletColor::Blue;
    };

    /// The yaw limits of the gun pivot, degrees: [0, kYawLimit] or [360 - kYawLimit, 360].
    static constexpr float kYawLimit = 40.0f;
    /// How far the recoil pushes the gun back, metres.
    static constexpr float kRecoilDistance = 0.2f;

    static inline engine::Ref<StaticFPSController> Instance;

    float health = 100.0f;
    engine::Ref<engine::Slider> healthSlider;
    engine::Ref<engine::Transform> gunPivot;
    engine::Ref<engine::Transform> deformedGunPivot;
    engine::Ref<engine::Transform> fireSpawnPosition;
    engine::TemplateRef bulletPrefab;
    engine::Ref<engine::SceneObject> gun;
    engine::Ref<engine::SceneObject> deformedGun;
    /// Base pause between shots, seconds. [>= 0]
    float inputDelay = 0.5f;
    std::vector<engine::Ref<engine::Animation>> animatedArms;
    bool _canTakeFireInput = false;
    std::vector<float> bulletXOffsets{-1.0f, 0.0f, 1.0f};
    std::vector<float> bulletYOffsets{-1.0f, 0.0f, 1.0f};
    int _offsetXCount = 0;
    /// Length of the recoil shake, seconds.
    float _gunAnimationTime = 0.1f;
    engine::Vec3 _gunOriginalPosition{0.0f, 0.0f, 0.0f};
    engine::Ref<LevelManagerWaves> _levelManager;
    engine::Ref<StaticFPSMobileController> _controller;
    /// The guns; index = gun index (content name "_Guns").
    std::vector<Guns> _guns;
    int currentGunIndex = 0;
    bool shakeAnimation = false;

    bool IsDead() const { return _isDead; }
    /// The pause after a shot, seconds.
    float ShotPause() const;
    /// `yaw` (degrees) limited to [0, 40] or [320, 360], by which side of 180 it lies on after wrapping.
    static float LimitYaw(float yaw);

    /// "waveModeWpn" + the current gun's index.
    int WeaponStatus() const;
    void SetWeaponStatus(int value) const;
    static int LastSelectedUnlockedGun();
    static void SetLastSelectedUnlockedGun(int value);

    void CheckLockStatus();
    void AssignCurrentGun(int index);
    void UpdateOriginalPosition();
    void Rotate(float rot);
    void LimitRotation();
    void StartFiring();
    void StopFiring();
    void SetFireInput(bool on) { _canTakeFireInput = on; }
    void GunArmsAnimations(bool status);
    void ReceiveDamage(float damage);
    void Death();
    void DisableController();
    void UpdateHealthSlider();
    void ActivateStore(bool shouldActivate);
    void SelectCurrentWeapon();
    void GiveAdReward();
    /// The store's watch-video button: shows a rewarded advert whose reward unlocks the shown gun (GiveAdReward).
    void WatchVideoForGun();

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Routine ShotPauseRoutine();
    void Fire();
    void AdvanceShootingQuest();
    void PlayRecoil();

    bool _isDead = false;
};

REFLECT_ENUM(StaticFPSController::Guns::BulletColor, Blue, Pink, Green, Orange, Yellow, Purple);

}  // namespace game
