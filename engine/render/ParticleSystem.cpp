/*
 * Runs a particle effect: public calls go to this system or also to those below it, and each keeps
 * its own clock, flags and particles. OnUpdate turns frame time into a step for Advance, which
 * ages and removes particles, then runs the emission clock and spawns new ones. The playing flag
 * outlasts the emitting flag until the last particle dies, and the paused flag halts updates.
 * Particles builds the visible colours and sizes on request from age, so nothing visual is stored
 * per particle.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Reflect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

/// The default emitter shape: a cone this wide around the object's forward.
constexpr float kConeHalfAngle = 25.0f;

}  // namespace

REFLECT_RECORD(ParticleSystem::MainModule,
               FIELDS(duration, looping, playOnAwake, startDelay, startLifetime, startSpeed, startSize, startColor,
                      maxParticles, simulationSpeed, useUnscaledTime));
REFLECT_RECORD(ParticleSystem::Burst, FIELDS(time, count));
REFLECT_RECORD(ParticleSystem::EmissionModule, FIELDS(enabled, rateOverTime, bursts));
REFLECT_RECORD(ParticleSystem::ColorOverLifetimeModule, FIELDS(enabled, startColor, endColor));
REFLECT_RECORD(ParticleSystem::ToggleModule, FIELDS(enabled));
REFLECT_COMPONENT(ParticleSystem, FIELDS(main, emission, colorOverLifetime, sizeOverLifetime, trails, noise),
                  OPERATIONS(PlayAll, StopAll, Emit));

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) {
    if (!withChildren) return {this};
    return Object().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren)) s->PlaySelf();
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    for (ParticleSystem* s : Systems(withChildren)) s->StopSelf(behavior);
}

void ParticleSystem::Pause(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren))
        if (s->playing_) s->paused_ = true;
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren)) s->particles_.clear();
}

// Has three cases: a paused system resumes where it was, a playing one is left alone, and any
// other starts afresh. Only the last adds to the play count. A system that has finished emitting
// but still has particles counts as playing.
void ParticleSystem::PlaySelf() {
    if (paused_) {
        paused_ = false;
        return;
    }
    if (playing_) return;
    Restart();
    ++playCount_;
}

// Rewinds the clock, delay, carry and burst index but keeps live particles; callers that want them
// gone clear them first.
void ParticleSystem::Restart() {
    time_ = 0.0f;
    delayLeft_ = std::max(0.0f, main.startDelay);
    emissionCarry_ = 0.0f;
    nextBurst_ = 0;
    playing_ = true;
    paused_ = false;
    emitting_ = true;
}

// Without clearing, particles already out go on moving and ageing in OnUpdate. This is also why
// the paused flag must be reset: it would freeze them.
void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
    playing_ = false;
    paused_ = false;
    emitting_ = false;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    Spawn(count);
}

void ParticleSystem::Spawn(int count) {
    // Requests over the limit are cut, not queued: with a maximum of 100 and 95 alive, asking for
    // 10 spawns 5.
    const int room = std::max(0, main.maxParticles - ParticleCount());
    const int n = std::min(std::max(0, count), room);
    // Particles with no lifetime die at once.
    if (n == 0 || main.startLifetime <= 0.0f) return;
    // Only the starting point comes from the transform; after that a particle moves by its own
    // velocity and does not follow the emitter.
    const Vec3 origin = GetTransform().Position();
    for (int i = 0; i < n; ++i)
        particles_.push_back({origin, NextDirection() * main.startSpeed, 0.0f, main.startLifetime});
}

// Picks a direction of length 1 within the cone, so that multiplying by the start speed gives
// exactly that speed. Restart does not reset the seed, so each play continues the sequence.
Vec3 ParticleSystem::NextDirection() {
    // A small xorshift: the spread looks random but is the same on every run.
    auto next = [this] {
        // The seed must not be zero: shifting and xoring zero gives zero again, and every draw
        // would be the same.
        spreadSeed_ ^= spreadSeed_ << 13;
        spreadSeed_ ^= spreadSeed_ >> 17;
        spreadSeed_ ^= spreadSeed_ << 5;
        // The low 16 bits divided by 65535 give a value from 0 to 1, both ends included.
        return static_cast<float>(spreadSeed_ & 0xFFFFu) / 65535.0f;
    };
    const float around = next() * 2.0f * math::Pi;
    // The square root spreads directions about evenly over the cone; without it they would crowd
    // near the axis. A draw of 0.25 gives 0.5, so a tilt of 12.5 degrees.
    const float tilt = std::sqrt(next()) * kConeHalfAngle * math::Deg2Rad;
    const Vec3 local{std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around), std::cos(tilt)};
    return GetTransform().Rotation() * local;
}

std::vector<ParticleSystem::LiveParticle> ParticleSystem::Particles() const {
    std::vector<LiveParticle> out;
    out.reserve(particles_.size());
    for (const Particle& p : particles_) {
        // The share of life used up, from 0 to 1: age 1 of 4 gives 0.25, so with size over
        // lifetime on, a start size of 2 shows as 1.5.
        const float t = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
        Color c = main.startColor;
        if (colorOverLifetime.enabled) {
            const Color over = Color::Lerp(colorOverLifetime.startColor, colorOverLifetime.endColor, t);
            // The lifetime colour tints the start colour channel by channel, alpha included,
            // instead of replacing it.
            c = {c.r * over.r, c.g * over.g, c.b * over.b, c.a * over.a};
        }
        const float size = sizeOverLifetime.enabled ? main.startSize * (1.0f - t) : main.startSize;
        out.push_back({p.position, c, size});
    }
    return out;
}

// Moves the effect forward by hand and leaves it paused there, so a later Play resumes from that
// point. It starts systems through Restart, not PlaySelf, so the play count does not change.
void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    for (ParticleSystem* s : Systems(withChildren)) {
        if (restart) {
            s->particles_.clear();
            s->Restart();
        } else if (!s->playing_) {
            s->Restart();
        }
        s->paused_ = false;
        s->Advance(std::max(0.0f, seconds));
        // A system that ended during the step stays stopped, so the next Play starts it afresh.
        if (s->playing_) s->paused_ = true;
    }
}

// Emitting counts as alive even with no particles yet, as during the start delay.
bool ParticleSystem::IsAlive(bool withChildren) const {
    auto alive = [](const ParticleSystem& s) { return s.emitting_ || !s.particles_.empty(); };
    if (!withChildren) return alive(*this);
    for (const ParticleSystem* s : Object().GetComponentsInChildren<ParticleSystem>(true))
        if (alive(*s)) return true;
    return false;
}

void ParticleSystem::OnEnable() {
    if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    // Stopping also drops a pause, so enabling with playOnAwake restarts the effect rather than
    // resuming it.
    StopSelf(ParticleStopBehavior::StopEmittingAndClear);
}

void ParticleSystem::OnUpdate() {
    // A stopped system with no particles has nothing to advance (most effects wait like this for their next Play).
    if (paused_ || (!playing_ && !emitting_ && particles_.empty())) return;
    // Speed is applied here, so Advance receives seconds that are already scaled.
    const float dt = (main.useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime()) * main.simulationSpeed;
    if (dt > 0.0f) Advance(dt);
}

void ParticleSystem::Advance(float seconds) {
    // Particles age first, so those emitted in this step live their whole lifetime.
    size_t dead = 0;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.position += p.velocity * seconds;
        dead += p.age >= p.lifetime ? 1 : 0;
    }
    if (dead > 0) std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // Time left after the start delay still emits: a delay of 0.3 in a step of 0.5 leaves 0.2.
    float remaining = seconds;
    if (emitting_ && delayLeft_ > 0.0f) {
        const float used = std::min(delayLeft_, remaining);
        delayLeft_ -= used;
        remaining -= used;
    }
    // The minimum keeps each pass of the loop moving forward; with a duration of zero a looping
    // system would never use up its time.
    const float duration = std::max(1e-4f, main.duration);
    while (emitting_ && remaining > 0.0f && delayLeft_ <= 0.0f) {
        // Steps are split at the end of a cycle: at 4.9 of 5 seconds, a step of 0.3 runs as 0.1
        // and then 0.2 in the next cycle.
        const float step = std::min(remaining, duration - time_);
        time_ += step;
        remaining -= step;
        if (emission.enabled) {
            // The fraction is carried so that slow rates are not lost to rounding: 10 per second
            // over 0.25 gives 2.5, so 2 spawn now and the next such step spawns 3.
            emissionCarry_ += emission.rateOverTime * step;
            const int n = static_cast<int>(std::floor(emissionCarry_));
            emissionCarry_ -= static_cast<float>(n);
            Spawn(n);
            // Each burst fires once per cycle, in list order. The index waits at the first one not
            // yet due, so the list must be sorted by time.
            for (; nextBurst_ < emission.bursts.size() && emission.bursts[nextBurst_].time <= time_; ++nextBurst_)
                Spawn(emission.bursts[nextBurst_].count);
        }
        // The small tolerance absorbs rounding in the summed time. The carry is kept across a
        // loop, so the rate stays even over the seam.
        if (time_ >= duration - 1e-6f) {
            if (main.looping) {
                time_ = 0.0f;
                nextBurst_ = 0;
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
    // Playing ends only here or by a stop, once emission is over and the last particle is gone.
    if (playing_ && !emitting_ && particles_.empty() && delayLeft_ <= 0.0f) playing_ = false;
}

}  // namespace engine
