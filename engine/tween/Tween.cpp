/*
 * Implements a tween handle that finds its core in TweenSystem by slot and id on each call. If the
 * lookup fails, settings and controls do nothing and queries return false or zero, so a handle may
 * outlive its tween. Settings return the handle for chaining. Calls that change the delay, loops,
 * clock or playback go through RootCore, which refuses a tween nested in a sequence, because the
 * sequence drives it.
 */
#include "engine/tween/Tween.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

// A missing system gives null just as a dead tween does, so callers need only one check.
TweenCore* Tween::Core() const {
    TweenSystem* system = TweenSystem::Find();
    return system ? system->Resolve(slot_, id_) : nullptr;
}

// Null means either that the tween is gone, which stays silent, or that it is nested, which logs
// `operation` as the refused call.
TweenCore* Tween::RootCore(const char* operation) const {
    TweenCore* core = Core();
    if (core && core->parent) {
        Log::Warning("Tween: {} on a tween inside a sequence is ignored; control the sequence", operation);
        return nullptr;
    }
    return core;
}

// ---- Settings ----

Tween& Tween::SetEase(Ease ease) {
    if (TweenCore* c = Core()) c->ease = ease;
    return *this;
}

// One number serves both curve families: Back curves read it as overshoot, Elastic ones as
// amplitude. The period keeps its earlier value.
Tween& Tween::SetEase(Ease ease, float overshootOrAmplitude) {
    if (TweenCore* c = Core()) {
        c->ease = ease;
        c->easeParams.overshoot = overshootOrAmplitude;
        c->easeParams.amplitude = overshootOrAmplitude;
    }
    return *this;
}

Tween& Tween::SetEase(Ease ease, float amplitude, float period) {
    if (TweenCore* c = Core()) {
        c->ease = ease;
        c->easeParams.amplitude = amplitude;
        c->easeParams.period = period;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenCore* c = RootCore("SetDelay")) {
        // Written as a negation so that NaN, which fails every comparison, is caught along with
        // negative values.
        if (!(seconds >= 0.0f)) {
            Log::Warning("Tween: delay {} is not >= 0; no delay", seconds);
            seconds = 0.0f;
        }
        c->delay = seconds;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenCore* c = RootCore("SetLoops")) {
        // Any negative count is stored as -1, for endless, and 0 becomes a single play: -5 gives
        // -1, 0 gives 1, 3 stays 3.
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaled) {
    if (TweenCore* c = RootCore("SetUpdate")) c->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(TweenTarget target) {
    if (TweenCore* c = Core()) c->target = target;
    return *this;
}

Tween& Tween::SetLink(TweenTarget link, LinkBehaviour behaviour) {
    if (TweenCore* c = Core()) {
        c->link = link;
        c->linkBehaviour = behaviour;
    }
    return *this;
}

Tween& Tween::SetId(std::string id) {
    if (TweenCore* c = Core()) c->tag = std::move(id);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    // The flag lives in the plugin, so the call has no effect on a core without one.
    if (TweenCore* c = Core(); c && c->plugin) c->plugin->SetRelative(relative);
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenCore* c = Core()) c->autoKill = autoKill;
    return *this;
}

Tween& Tween::From(bool relative) {
    if (TweenCore* c = Core()) TweenSystem::Get().From(*c, relative);
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (TweenCore* c = Core()) c->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenCore* c = Core()) c->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (TweenCore* c = Core()) c->onStepComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenCore* c = Core()) c->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (TweenCore* c = Core()) c->onKill = std::move(callback);
    return *this;
}

// ---- Control ----

void Tween::Kill(bool complete) {
    if (TweenCore* c = RootCore("Kill")) TweenSystem::Get().Kill(*c, complete);
}

void Tween::Complete() {
    if (TweenCore* c = RootCore("Complete")) TweenSystem::Get().Complete(*c);
}

void Tween::Pause() {
    // Only the flag changes; the elapsed time stays, so Play goes on from the same point.
    if (TweenCore* c = RootCore("Pause")) c->playing = false;
}

void Tween::Play() {
    // A completed tween that is still alive is not set playing again; that takes a Restart.
    if (TweenCore* c = RootCore("Play"); c && !c->IsComplete()) c->playing = true;
}

void Tween::Restart(bool includeDelay) {
    if (TweenCore* c = RootCore("Restart")) TweenSystem::Get().Restart(*c, includeDelay, true);
}

void Tween::Rewind(bool includeDelay) {
    if (TweenCore* c = RootCore("Rewind")) TweenSystem::Get().Restart(*c, includeDelay, false);
}

// ---- Queries ----

bool Tween::IsActive() const {
    return Core() != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenCore* c = Core();
    if (!c || c->IsComplete()) return false;
    // A nested tween moves only if everything above it does, so a pause anywhere up the chain
    // counts, even while the tween's own flag is still true.
    for (const TweenCore* p = c; p; p = p->parent)
        if (!p->playing) return false;
    return true;
}

bool Tween::IsComplete() const {
    const TweenCore* c = Core();
    return c && c->IsComplete();
}

bool Tween::IsInSequence() const {
    const TweenCore* c = Core();
    return c && c->parent;
}

float Tween::Elapsed(bool includeLoops) const {
    const TweenCore* c = Core();
    if (!c) return 0.0f;
    // `elapsed` runs on across loops. A tween with zero duration has no loop time to take out, so
    // its value is returned as it is.
    if (includeLoops || c->duration <= 0.0) return static_cast<float>(c->elapsed);
    // Takes out the loops before the current one: elapsed 3.5 with duration 2 and loopIndex 1
    // gives 1.5.
    return static_cast<float>(c->elapsed - c->loopIndex * c->duration);
}

float Tween::Duration(bool includeLoops) const {
    const TweenCore* c = Core();
    if (!c) return 0.0f;
    return static_cast<float>(includeLoops ? c->FullDuration() : c->duration);
}

int Tween::CompletedLoops() const {
    const TweenCore* c = Core();
    return c ? c->completedLoops : 0;
}

}  // namespace engine
