/*
 * Runs a timer that OnUpdate advances while playing; enabling may start it and disabling clears
 * it. Stop keeps the time reached, while Clear sets it to zero.
 */
#include "engine/packages/UiParticleEffect.h"

#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/Time.h"

namespace engine {

REFLECT_COMPONENT(UiParticleEffect, FIELDS(duration, loop, playOnAwake, useUnscaledTime),
                  OPERATIONS(Play, Stop, Clear));

void UiParticleEffect::Play() {
    playing_ = true;
    time_ = 0.0f;
    ++plays_;
}

void UiParticleEffect::Stop() {
    playing_ = false;
}

void UiParticleEffect::Clear() {
    playing_ = false;
    time_ = 0.0f;
}

void UiParticleEffect::OnEnable() {
    if (playOnAwake) Play();
}

void UiParticleEffect::OnDisable() {
    Clear();
}

void UiParticleEffect::OnUpdate() {
    if (!playing_) return;
    time_ += useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    const float d = duration > 0.0f ? duration : 1e-4f;
    if (time_ < d) return;
    if (loop) {
        // The overshoot is carried into the next round: at 2.5 seconds with a duration of 1, the
        // time becomes 0.5.
        time_ = std::fmod(time_, d);
    } else {
        time_ = d;
        // The state is settled before the event, so a handler that calls Play restarts the effect
        // without being overwritten.
        playing_ = false;
        finished.Raise();
    }
}

}  // namespace engine
