/*
 * Runs the turret from a list of gun records: AssignCurrentGun copies the chosen record into the
 * active fields, and turning, firing and recoil work on those. Firing is a loop through one flag:
 * StartFiring sets it, OnUpdate clears it and fires, and the pause routine begun by Fire sets it
 * again until StopFiring cancels that routine. Damage ends in Death, which blocks later shots and
 * damage. The store lets a locked gun be shown without saving it; the advert reward marks it
 * unlocked first, so that closing the store then picks it.
 */
#include "game/waves/StaticFPSController.h"

#include <cmath>

#include "engine/anim/Animation.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/packages/Haptics.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiReflect.h"
#include "game/ads/AdmobManager.h"
#include "game/foundation/GameSettings.h"
#include "game/foundation/GoalType.h"
#include "game/foundation/PrefKeys.h"
#include "game/waves/GameplayUIManagerWaves.h"
#include "game/waves/LevelManagerWaves.h"
#include "game/waves/SmoothCamTransition.h"
#include "game/waves/StaticFPSMobileController.h"

namespace game {

void StaticFPSController::OnWake() {
    if (!Instance) Instance = this;
    // Stored unlocks must be read first: AssignCurrentGun saves the index of a gun only if that
    // gun is already marked unlocked.
    CheckLockStatus();
    AssignCurrentGun(LastSelectedUnlockedGun());
}

void StaticFPSController::OnStart() {
    _controller = GetEngine().FindObjectOfType<StaticFPSMobileController>();
    _levelManager = GetEngine().FindObjectOfType<LevelManagerWaves>();
    _canTakeFireInput = false;
    _offsetXCount = 0;
    UpdateOriginalPosition();
    UpdateHealthSlider();
}

// The result is never shorter than the recoil time, so under held fire one shake has run its
// length before the next shot. With inputDelay 0.5, a recoil time of 0.8 gives 0.5 + 0.3 = 0.8.
float StaticFPSController::ShotPause() const {
    return inputDelay + std::abs(inputDelay - _gunAnimationTime);
}

float StaticFPSController::LimitYaw(float yaw) {
    // fmod keeps the sign of its input, so 360 is added and the remainder taken again to land in
    // [0, 360). A yaw of -50 becomes 310 and is limited to 320; 400 becomes 40 and stays; exactly
    // 180 goes to the low side and gives 40.
    const float a = std::fmod(std::fmod(yaw, 360.0f) + 360.0f, 360.0f);
    if (a > 180.0f) return engine::math::Clamp(a, 360.0f - kYawLimit, 360.0f);
    return engine::math::Clamp(a, 0.0f, kYawLimit);
}

int StaticFPSController::WeaponStatus() const {
    return engine::Prefs::GetInt(keys::WaveModeWpn(currentGunIndex));
}

void StaticFPSController::SetWeaponStatus(int value) const {
    engine::Prefs::SetInt(keys::WaveModeWpn(currentGunIndex), value);
}

int StaticFPSController::LastSelectedUnlockedGun() {
    return keys::Get(keys::LastSelectedUnlockedGunIndex);
}

void StaticFPSController::SetLastSelectedUnlockedGun(int value) {
    keys::Set(keys::LastSelectedUnlockedGunIndex, value);
}

// Only ever turns unLockStatus on, so a gun marked unlocked in the content stays unlocked whatever
// is stored for it.
void StaticFPSController::CheckLockStatus() {
    for (int i = 0; i < static_cast<int>(_guns.size()); ++i) {
        const int stored = engine::Prefs::GetInt(keys::WaveModeWpn(i));
        engine::Log::Info("Gun Status Check {}", stored);
        if (stored == 1) {
            engine::Log::Info("Unlocked Gun{}", i);
            _guns[i].unLockStatus = true;
        }
    }
}

void StaticFPSController::AssignCurrentGun(int index) {
    engine::Log::Info("guns length+{}--v{}", _guns.size(), index);
    if (_guns.empty()) return;
    if (index < 0 || index >= static_cast<int>(_guns.size())) {
        engine::Log::Warning("StaticFPSController on {}: no gun {}; the first gun is shown", Object().Path(), index);
        index = 0;
    }
    currentGunIndex = index;
    // All guns are hidden before the chosen one is shown, so one gun is visible at a time and it
    // doesn't matter which was shown before.
    for (const Guns& each : _guns)
        if (each.gun) each.gun->SetActive(false);
    const Guns& chosen = _guns[index];
    if (chosen.gun) chosen.gun->SetActive(true);
    gun = chosen.gun;
    deformedGun = chosen.deformedGun;
    gunPivot = chosen.gunPivot;
    deformedGunPivot = chosen.deformedGunPivot;
    // An empty list leaves the offsets in use as they are, separately for X and Y, so a gun
    // without its own offsets fires with those of the gun assigned before it, or with the
    // defaults.
    if (!chosen.bulletXOffsets.empty()) bulletXOffsets = chosen.bulletXOffsets;
    if (!chosen.bulletYOffsets.empty()) bulletYOffsets = chosen.bulletYOffsets;
    _offsetXCount = 0;
    fireSpawnPosition = chosen.fireSpawnPosition;
    shakeAnimation = chosen.shakeAnimation;
    animatedArms = chosen.animatedArms;
    // Must follow the change of gunPivot, because the recoil brings the pivot back to the position
    // stored here.
    UpdateOriginalPosition();
    // A locked gun can be shown while browsing, but it is not remembered, so the saved index keeps
    // naming the last unlocked gun.
    if (chosen.unLockStatus) SetLastSelectedUnlockedGun(index);
}

void StaticFPSController::UpdateOriginalPosition() {
    if (engine::Transform* pivot = gunPivot.Get()) _gunOriginalPosition = pivot->Position();
}

void StaticFPSController::Rotate(float rot) {
    // The turn is applied in full and limited afterwards. A single step that carries the yaw past
    // 180 would therefore be limited to the opposite side.
    if (engine::Transform* pivot = gunPivot.Get()) pivot->Rotate(engine::math::Up(), rot);
    LimitRotation();
}

void StaticFPSController::LimitRotation() {
    engine::Transform* pivot = gunPivot.Get();
    if (!pivot) return;
    engine::Vec3 euler = pivot->LocalEulerAngles();
    euler.y = LimitYaw(euler.y);
    pivot->SetLocalEulerAngles(euler);
}

void StaticFPSController::StartFiring() {
    // No shot is fired here: the flag is picked up by the next OnUpdate.
    _canTakeFireInput = true;
    GunArmsAnimations(true);
}

void StaticFPSController::StopFiring() {
    // Without this, a pause still pending at release would set the fire flag again and let off one
    // more shot.
    StopAllRoutines();
    _canTakeFireInput = false;
    GunArmsAnimations(false);
}

void StaticFPSController::GunArmsAnimations(bool status) {
    for (const auto& arm : animatedArms) {
        engine::Log::Info("stop anim----");
        engine::Animation* animation = arm.Get();
        if (!animation) continue;
        if (status) {
            animation->Play();
        } else {
            animation->Stop();
        }
    }
}

void StaticFPSController::OnUpdate() {
    if (!_canTakeFireInput) return;
    // Cleared before firing so that one press gives one shot per pause. For a dead turret Fire
    // returns before it starts a pause, so the loop ends there.
    _canTakeFireInput = false;
    Fire();
    engine::Log::Info("firing");
}

void StaticFPSController::Fire() {
    if (_isDead) return;
    engine::Transform* point = fireSpawnPosition.Get();
    if (point && !bulletXOffsets.empty()) {
        // Guards the index against an offset list that is shorter than the one it was counted on.
        if (_offsetXCount >= static_cast<int>(bulletXOffsets.size())) _offsetXCount = 0;
        const float x = bulletXOffsets[_offsetXCount];
        // A Y list shorter than the X list is filled up with 0. The default lists give shots at
        // (-1, -1), (0, 0), (1, 1) and then (-1, -1) again.
        const float y = _offsetXCount < static_cast<int>(bulletYOffsets.size()) ? bulletYOffsets[_offsetXCount] : 0.0f;
        // The offset is added along the world axes and does not turn with the gun; only the
        // bullet's rotation follows the fire point.
        engine::Instantiate(bulletPrefab, point->Position() + engine::Vec3(x, y, 0.0f), point->Rotation());
    }
    // From here on the steps run even when no bullet could be placed, so the quest, the haptic
    // pulse and the firing rhythm don't depend on a fire point.
    AdvanceShootingQuest();
    _offsetXCount = bulletXOffsets.empty() ? 0 : (_offsetXCount + 1) % static_cast<int>(bulletXOffsets.size());
    engine::Haptics::LightImpact();
    PlayRecoil();
    StartRoutine(ShotPauseRoutine());
}

void StaticFPSController::AdvanceShootingQuest() {
    GameSettings* settings = GameSettings::Instance.Get();
    if (!settings) return;
    using Stage = GameSettings::WaveModeShootQuest;
    if (settings->CurrentWaveModeShootQuest == Stage::Shoot1000Times) {
        GameSettings::UpdateQuestAmount(GoalType::Shoot1000TimesWaveMode);
        return;
    }
    // The first shot moves the stage from None to the 500-shot quest and already counts towards
    // it. The shot that completes that quest switches the stage, so the next one is the first to
    // count towards 1000.
    if (settings->CurrentWaveModeShootQuest == Stage::None) settings->CurrentWaveModeShootQuest = Stage::Shoot500Times;
    GameSettings::UpdateQuestAmount(GoalType::Shoot500TimesWaveMode);
    if (settings->IsQuestCompleted(GoalType::Shoot500TimesWaveMode))
        settings->CurrentWaveModeShootQuest = Stage::Shoot1000Times;
}

void StaticFPSController::PlayRecoil() {
    engine::Transform* pivot = gunPivot.Get();
    if (!shakeAnimation || !pivot) return;
    const float half = _gunAnimationTime / 2.0f;
    engine::DoMove(*pivot, pivot->Position() - pivot->Forward() * kRecoilDistance, half);
    // The delay holds the return until the push back is over: with 0.1 s in total, back during the
    // first 0.05 s and home during the second. The target is the stored position, not the current
    // one, so shots that overlap a shake don't make the gun creep backwards.
    engine::DoMove(*pivot, _gunOriginalPosition, half).SetDelay(half);
}

engine::Routine StaticFPSController::ShotPauseRoutine() {
    co_await engine::Wait(ShotPause());
    _canTakeFireInput = true;
}

void StaticFPSController::ReceiveDamage(float damage) {
    if (_isDead) return;
    health -= damage;
    // Health is set to zero before the slider is updated, so a hit of 10 at health 5 shows 0 and
    // not -5.
    if (health <= 0.0f) {
        health = 0.0f;
        Death();
    }
    UpdateHealthSlider();
}

void StaticFPSController::Death() {
    // Set first, so later hits return early in ReceiveDamage and don't report the level as lost
    // again.
    _isDead = true;
    DisableController();
    if (gun) gun->SetActive(false);
    if (deformedGun) deformedGun->SetActive(true);
    // The wreck takes over the gun's rotation, so it faces the way the player was last aiming.
    if (deformedGunPivot && gunPivot) deformedGunPivot->SetRotation(gunPivot->Rotation());
    // Falls back to the shared instance when OnStart found no level manager.
    LevelManagerWaves* manager = _levelManager ? _levelManager.Get() : LevelManagerWaves::Instance.Get();
    if (manager) manager->LevelFailed();
}

void StaticFPSController::DisableController() {
    if (StaticFPSMobileController* panel = _controller.Get()) panel->Object().SetActive(false);
}

void StaticFPSController::UpdateHealthSlider() {
    if (engine::Slider* slider = healthSlider.Get()) slider->SetValue(health);
}

void StaticFPSController::ActivateStore(bool shouldActivate) {
    engine::Log::Info("shouldactivate---{}", shouldActivate);
    GameplayUIManagerWaves* ui = GameplayUIManagerWaves::Instance.Get();
    SmoothCamTransition* camera = SmoothCamTransition::Instance.Get();
    if (shouldActivate) {
        if (camera) camera->transitionTime = 0.0f;
        if (ui) {
            ui->BtnsToHideBtnsStatus(false);
            if (ui->storePanel) ui->storePanel->SetActive(true);
            if (ui->storeBtn) ui->storeBtn->Object().SetActive(false);
            ui->ManageGunUIToggleImages();
        }
        // Time is not stopped here; the camera does that when it arrives, since its move advances
        // by frame time.
        if (camera) camera->StartTransition(1);
        return;
    }
    if (ui) {
        ui->BtnsToHideBtnsStatus(true);
        if (ui->storePanel) ui->storePanel->SetActive(false);
        if (engine::Button* button = ui->storeBtn.Get()) {
            button->Object().SetActive(true);
            button->SetInteractable(false);
        }
        ui->EnableStoreBtn();
        ui->WatchVideoBtnsStatus(false);
        if (ui->closeBtn) ui->closeBtn->SetActive(false);
    }
    engine::Time::SetTimeScale(1.0f);
    if (camera) camera->StartTransition(2);
    // Drops a locked gun that was only being looked at. After an advert reward the saved index is
    // that of the new gun, so it stays.
    AssignCurrentGun(LastSelectedUnlockedGun());
    engine::Log::Info("Disabled");
}

void StaticFPSController::SelectCurrentWeapon() {
    // An index outside the list counts as not locked, so no advert is offered for it.
    const bool locked = currentGunIndex >= 0 && currentGunIndex < static_cast<int>(_guns.size()) &&
                        !_guns[currentGunIndex].unLockStatus;
    if (GameplayUIManagerWaves* ui = GameplayUIManagerWaves::Instance.Get()) ui->WatchVideoBtnsStatus(locked);
}

void StaticFPSController::GiveAdReward() {
    if (currentGunIndex < 0 || currentGunIndex >= static_cast<int>(_guns.size())) return;
    // The unlock is written to both the stored value and the record before AssignCurrentGun, which
    // then saves the index. ActivateStore(false) at the end reads that index back, so the order
    // must be kept.
    SetWeaponStatus(1);
    _guns[currentGunIndex].unLockStatus = true;
    AssignCurrentGun(currentGunIndex);
    SelectCurrentWeapon();
    const int colour = static_cast<int>(_guns[currentGunIndex].bulletColor);
    // Bullet ids start at 1 and the stored water colour at 0: Green, value 2, gives bullet id 3
    // and water colour 2.
    GameSettings::SetSelectedBulletId(colour + 1);
    keys::Set(keys::WaterColor, colour);
    ActivateStore(false);
}

void StaticFPSController::WatchVideoForGun() {
    AdmobManager* ads = AdmobManager::Instance.Get();
    if (!ads) {
        engine::Log::Warning("StaticFPSController on {}: no advert service; the gun stays locked", Object().Path());
        return;
    }
    engine::Ref<StaticFPSController> self = SelfRef<StaticFPSController>();
    // The callback holds a Ref and checks it, because the advert can outlast the turret. The
    // reward goes to the gun that is current when it arrives, not to the one shown when the advert
    // was opened.
    ads->ShowAdmobRewarded_Ad([self] {
        if (StaticFPSController* turret = self.Get()) turret->GiveAdReward();
    });
}

REFLECT_RECORD(StaticFPSController::Guns,
               FIELDS(id, gun, deformedGun, gunPivot, deformedGunPivot, bulletXOffsets, bulletYOffsets,
                      fireSpawnPosition, shakeAnimation, animatedArms, unLockStatus, bulletColor));
REFLECT_COMPONENT(StaticFPSController,
                  FIELDS(health, healthSlider, bulletPrefab, inputDelay, bulletXOffsets, bulletYOffsets,
                         _gunAnimationTime, currentGunIndex),
                  SOAK_FIELD_AS("_Guns", _guns), RULES(AtLeast(inputDelay, 0), AtLeast(_gunAnimationTime, 0)),
                  OPERATIONS(CheckLockStatus, AssignCurrentGun, UpdateOriginalPosition, Rotate, LimitRotation,
                             StartFiring, StopFiring, GunArmsAnimations, ReceiveDamage, Death, DisableController,
                             UpdateHealthSlider, ActivateStore, SelectCurrentWeapon, GiveAdReward, WatchVideoForGun));

}  // namespace game
