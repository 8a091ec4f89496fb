/*
 * Steps a particle system by hand through the frames in which scaled time stands still, then hands
 * it back to its own clock; simulated_ carries that hand-over from one frame to the next.
 */
#include "game/cover/UnscaledTimeParticle.h"

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace game {

namespace {
/// Below this time scale the panel counts as frozen.
constexpr float kFrozenScale = 0.01f;
}  // namespace

void UnscaledTimeParticle::OnStart() {
    if (!particleSystem) particleSystem = GetComponent<engine::ParticleSystem>();
}

void UnscaledTimeParticle::OnUpdate() {
    if (!particleSystem) return;
    if (engine::Time::TimeScale() < kFrozenScale) {
        particleSystem->Simulate(engine::Time::UnscaledDeltaTime(), true, false);
        // Remembered so that Play runs once on the first unfrozen frame, not every frame.
        simulated_ = true;
    } else if (simulated_) {
        particleSystem->Play(true);  // un-pauses without restarting
        simulated_ = false;
    }
}

REFLECT_COMPONENT(UnscaledTimeParticle, FIELDS(particleSystem));

}  // namespace game
