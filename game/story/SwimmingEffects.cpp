/*
 * Runs the visuals and sound of a water volume from two separate tests. The character entering or
 * leaving the trigger switches the swim pieces and both effects, while each update with a box and
 * a camera checks a point just below the camera and picks UnderWater or AboveWater. Those two use
 * _isUnderWater to switch effects once per crossing, and they share the single timer in Emit.
 */
#include "game/story/SwimmingEffects.h"

#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/content/Reflect.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/packages/Joystick.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/story/PlayerSwimmingAssets.h"
#include "game/story/WaterZoneColliders.h"

namespace game {
namespace {

/// How far below the camera the under-water test looks, in units.
constexpr float kCameraProbeDepth = 0.01f;

void SetObjectShown(const engine::Ref<engine::ParticleSystem>& effect, bool shown) {
    if (effect) effect->Object().SetActive(shown);
}

PlayerSwimmingAssets* SwimmingPieces(const engine::Ref<engine::Transform>& player) {
    if (!player) return nullptr;
    // A component on the player object itself wins over one on its children.
    if (auto* pieces = player->Object().GetComponent<PlayerSwimmingAssets>()) return pieces;
    return player->Object().GetComponentInChildren<PlayerSwimmingAssets>(true);
}

}  // namespace

void SwimmingEffects::OnStart() {
    Instance = SelfRef<SwimmingEffects>();
    _audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    SetEffectsShown(false);
}

void SwimmingEffects::EnableSwimmingAssets() {
    if (PlayerSwimmingAssets* pieces = SwimmingPieces(_player)) pieces->manageSwimmingAssets(true);
}

void SwimmingEffects::DisableSwimmingAssets() {
    if (PlayerSwimmingAssets* pieces = SwimmingPieces(_player)) pieces->manageSwimmingAssets(false);
}

void SwimmingEffects::OnTriggerEnter(engine::Collider& other) {
    // Objects without a parent are ignored before either the character or the vehicle test runs.
    if (!other.Object().Parent()) return;
    if (water::IsCharacter(other)) {
        engine::SceneObject* player = GetEngine().FindWithTag("Player");
        // The collider only proves that a character entered; the transform followed comes from the
        // tag lookup. If that finds nothing, _player becomes empty and the swim pieces stay
        // unchanged.
        _player = player ? engine::Ref<engine::Transform>(&player->GetTransform()) : engine::Ref<engine::Transform>();
        EnableSwimmingAssets();
        SetEffectsShown(true);
    } else if (water::IsVehicle(other) && !failedLevel_) {
        // Set before the call so that a vehicle's further colliders do not fail the level again.
        failedLevel_ = true;
        water::FailLevel(kVehicleFailDelay, "SwimmingEffects");
    }
}

void SwimmingEffects::OnTriggerExit(engine::Collider& other) {
    if (!water::IsCharacter(other)) return;
    // Relies on _player still holding the transform stored on entry.
    DisableSwimmingAssets();
    _isUnderWater = false;
    SetEffectsShown(false);
}

void SwimmingEffects::OnUpdate() {
    const auto* box = GetComponent<engine::BoxCollider>();
    if (!box || !mainCam) return;
    const engine::Transform& camera = mainCam->GetTransform();
    const engine::Vec3 probe = camera.Position() - camera.Up() * kCameraProbeDepth;
    // Without a joystick this is false, which means no swim sound and no trail emission, though
    // ripples still emit under water.
    const bool moving = touchJoystick && touchJoystick->Direction() != engine::Vec2(0.0f);
    if (box->Bounds().Contains(probe)) {
        UnderWater(moving);
    } else {
        AboveWater(moving);
    }
}

void SwimmingEffects::UnderWater(bool moving) {
    SetSwimSound(moving);
    // Acts only on the first update below the surface; later updates just move and emit the
    // ripple.
    if (!_isUnderWater) {
        SetEffectsShown(true);
        _isUnderWater = true;
    }
    if (rippleEffect && _player) {
        rippleEffect->GetTransform().SetPosition(_player->Position() + engine::Vec3(0.0f, kRippleHeight, 0.0f));
    }
    Emit(rippleEffect.Get());
}

void SwimmingEffects::AboveWater(bool moving) {
    // Swimming is silent while the camera is above the surface, even if the character moves.
    SetSwimSound(false);
    if (_isUnderWater) {
        SetObjectShown(rippleEffect, false);
        SetObjectShown(trailEffect, true);
        _isUnderWater = false;
    }
    if (!_player || !moving) return;
    if (trailEffect) {
        // OnUpdate has already returned if there is no box, so the pointer is not null here. The
        // top of the bounds serves as the water surface, and the trail follows the player only in
        // x and z.
        const float surface = GetComponent<engine::BoxCollider>()->Bounds().Max().y;
        const engine::Vec3 at = _player->Position();
        trailEffect->GetTransform().SetPosition({at.x, surface + kTrailHeight, at.z});
    }
    Emit(trailEffect.Get());
}

void SwimmingEffects::Emit(engine::ParticleSystem* effect) {
    const double now = engine::Time::TimeSinceStart();
    // One timer serves ripple and trail, so a crossing does not bring an extra burst before the
    // interval has passed.
    if (now - _splashTrailTime <= kEmissionInterval) return;
    // Each burst holds a full rateOverTime of particles, rounded to a whole number: a rate of 2.6
    // emits 3.
    if (effect) effect->Emit(static_cast<int>(std::nearbyint(effect->emission.rateOverTime)));
    _splashTrailTime = static_cast<float>(now);
}

void SwimmingEffects::SetSwimSound(bool playing) {
    if (!_audioSource) return;
    // swimSound is true while the sound is stopped and may be started. Acting only on a change
    // keeps Play from being called again on every update of one swim.
    if (playing && swimSound) {
        _audioSource->Play();
        swimSound = false;
    } else if (!playing && !swimSound) {
        _audioSource->Stop();
        swimSound = true;
    }
}

void SwimmingEffects::SetEffectsShown(bool shown) const {
    SetObjectShown(rippleEffect, shown);
    SetObjectShown(trailEffect, shown);
}

REFLECT_COMPONENT(SwimmingEffects,
                  FIELDS(touchJoystick, rippleEffect, trailEffect, mainCam, _splashTrailTime, _player, _isUnderWater,
                         _audioSource, swimSound),
                  OPERATIONS(EnableSwimmingAssets, DisableSwimmingAssets));

}  // namespace game
