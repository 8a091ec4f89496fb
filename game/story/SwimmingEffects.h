#pragma once
// SwimmingEffects: a pool's water volume (a box trigger on this object) in a story arena.
//
// The character (a collider whose parent is tagged "PlayerCol") entering the water shows the swimming pieces of the
// object tagged "Player" and switches both effects on; leaving hides them. A vehicle (a parented collider tagged
// "car") driving in fails the level 1 s later (UIMangerStory::LevelFailed(1)); the pool asks for that once, so a
// vehicle with several colliders does not end the level several times.
//
// Every frame the camera (its position moved 0.01 against its up) decides: under water the swim sound plays while
// the joystick is pushed and ripples rise around the character; above water, trails follow the moving character at
// the surface (top of the box + 0.005). Emissions happen at most once per 0.075 s of game time, each emitting the
// effect's emission rate rounded to the nearest whole number (halves to even). The swim sound starts and stops
// only on a change.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Camera;
class Joystick;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class SwimmingEffects final : public engine::Component {
    SOAK_COMPONENT(SwimmingEffects)
public:
    /// Seconds of game time between two emissions, at least.
    static constexpr double kEmissionInterval = 0.075;
    /// Ripples rise this far above the character's position, in units.
    static constexpr float kRippleHeight = 0.4f;
    /// Trails float this far above the water surface, in units.
    static constexpr float kTrailHeight = 0.005f;
    /// Seconds before a vehicle in the pool fails the level.
    static constexpr float kVehicleFailDelay = 1.0f;

    engine::Ref<engine::Joystick> touchJoystick;
    /// Set when the component starts; the last pool started.
    static inline engine::Ref<SwimmingEffects> Instance;
    engine::Ref<engine::ParticleSystem> rippleEffect;
    engine::Ref<engine::ParticleSystem> trailEffect;
    engine::Ref<engine::Camera> mainCam;
    /// Game time of the last emission, shared by both effects.
    float _splashTrailTime = 0.0f;
    /// The character, known once it has entered the water (kept after it leaves).
    engine::Ref<engine::Transform> _player;
    bool _isUnderWater = false;
    /// The swim sound, on this object; found when the component starts.
    engine::Ref<engine::AudioSource> _audioSource;
    /// True while the swim sound is not playing.
    bool swimSound = true;

    void EnableSwimmingAssets();
    void DisableSwimmingAssets();

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void UnderWater(bool moving);
    void AboveWater(bool moving);
    void SetEffectsShown(bool shown) const;
    void SetSwimSound(bool playing);
    /// Emits `effect` once the interval has passed since the last emission.
    void Emit(engine::ParticleSystem* effect);

    bool failedLevel_ = false;
};

}  // namespace game
