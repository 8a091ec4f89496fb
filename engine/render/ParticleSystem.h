#pragma once
// ParticleSystem: an effect that emits particles for `main.duration` seconds (again and again when looping).
// Each particle lives `main.startLifetime` seconds. So a non-looping system is alive from Play until its duration
// has passed and its last particle has died (duration + lifetime), and a looping one until stopped and its particles
// have died. A particle starts at the object's world position and flies in world space at `main.startSpeed` within
// a 25-degree cone around the object's forward (a fixed pseudo-random spread, the same on every run); its colour is
// `main.startColor`, or the colour over lifetime when that is on; its size `main.startSize`, shrinking to nothing
// over its life when size over lifetime is on. The window draws the live particles (Particles()).
//
// Time: scaled frame time, or real time with `main.useUnscaledTime`, times `main.simulationSpeed`; the system runs
// in the update phase while its component is enabled and its object active. Simulate(t) advances by t seconds at
// once whatever the time scale (the game uses it to keep effects moving while time stands still) and leaves the
// system paused, as the platform does; Play resumes it.
//
// Play on a playing system does nothing; on a paused one it resumes; otherwise it starts from time 0. Stop ends the
// emission (particles die out) or, with StopEmittingAndClear, removes them too. Deactivating the object stops and
// clears; playOnAwake plays on every activation. `withChildren` includes every ParticleSystem below the object.

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem final : public Component {
    SOAK_COMPONENT(ParticleSystem)
public:
    struct MainModule {
        SOAK_RECORD(MainModule)
        /// Seconds of one emission cycle. [> 0]
        float duration = 5.0f;
        bool looping = true;
        bool playOnAwake = true;
        /// Seconds between Play and the first emission. [>= 0]
        float startDelay = 0.0f;
        /// Seconds each particle lives. [>= 0]
        float startLifetime = 1.0f;
        float startSpeed = 5.0f;
        float startSize = 1.0f;
        Color startColor = Color::White;
        int maxParticles = 1000;
        float simulationSpeed = 1.0f;
        bool useUnscaledTime = false;
    };
    struct Burst {
        SOAK_RECORD(Burst)
        /// Seconds into the cycle.
        float time = 0.0f;
        int count = 30;
    };
    struct EmissionModule {
        SOAK_RECORD(EmissionModule)
        bool enabled = true;
        /// Particles per second.
        float rateOverTime = 10.0f;
        /// In time order.
        std::vector<Burst> bursts;
    };
    struct ColorOverLifetimeModule {
        SOAK_RECORD(ColorOverLifetimeModule)
        bool enabled = false;
        Color startColor = Color::White;
        Color endColor = Color::White;
    };
    /// A module that is only switched on or off (trails, size over lifetime...).
    struct ToggleModule {
        SOAK_RECORD(ToggleModule)
        bool enabled = false;
    };

    MainModule main;
    EmissionModule emission;
    ColorOverLifetimeModule colorOverLifetime;
    ToggleModule sizeOverLifetime;
    ToggleModule trails;
    ToggleModule noise;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    /// Adds `count` particles now (capped by main.maxParticles), whether playing or not.
    void Emit(int count);
    /// Advances `seconds` at once (from time 0 when `restart`), then pauses the system.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    /// Emitting, or particles still alive (this system, and the ones below it when asked).
    bool IsAlive(bool withChildren = true) const;

    bool IsPlaying() const { return playing_; }
    bool IsPaused() const { return paused_; }
    bool IsEmitting() const { return emitting_; }
    bool IsStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }

    /// A live particle as it is drawn.
    struct LiveParticle {
        Vec3 position{0.0f};
        Color color = Color::White;
        float size = 1.0f;
    };
    /// Every live particle now, oldest first.
    std::vector<LiveParticle> Particles() const;
    /// Seconds into the current cycle.
    float Time() const { return time_; }
    /// How many times Play started the system (tests).
    int PlayCount() const { return playCount_; }

    // Bindable shortcuts without arguments (content calls these).
    void PlayAll() { Play(true); }
    void StopAll() { Stop(true); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

private:
    std::vector<ParticleSystem*> Systems(bool withChildren);
    void PlaySelf();
    void StopSelf(ParticleStopBehavior behavior);
    void Restart();
    void Advance(float seconds);
    void Spawn(int count);

    struct Particle {
        Vec3 position{0.0f};
        Vec3 velocity{0.0f};
        float age = 0.0f;
        float lifetime = 0.0f;
    };
    Vec3 NextDirection();

    std::vector<Particle> particles_;
    uint32_t spreadSeed_ = 1;
    float time_ = 0.0f;
    float delayLeft_ = 0.0f;
    float emissionCarry_ = 0.0f;
    size_t nextBurst_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
    int playCount_ = 0;
};

}  // namespace engine
