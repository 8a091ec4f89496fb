#pragma once
// UiParticleEffect: a particle burst drawn on a canvas (confetti, coins flying to the wallet). Headless it is a
// timer: Play starts it (again from the start when it is playing), it plays for `duration` seconds of real time
// (scaled with useUnscaledTime off) and stops, unless `loop`. PlayCount counts the plays for tests.

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class UiParticleEffect final : public Component {
    SOAK_COMPONENT(UiParticleEffect)
public:
    /// Seconds. [> 0]
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    bool useUnscaledTime = true;

    void Play();
    void Stop();
    /// Stops and removes the particles shown.
    void Clear();
    bool IsPlaying() const { return playing_; }
    float Time() const { return time_; }
    int PlayCount() const { return plays_; }

    Event<> finished;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    bool playing_ = false;
    float time_ = 0.0f;
    int plays_ = 0;
};

}  // namespace engine
