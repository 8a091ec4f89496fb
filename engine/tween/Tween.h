#pragma once
// Tween: a handle to a running tween or sequence (a value type; copy it freely). Handles are generational: once the
// tween is killed (or completes, which kills it unless SetAutoKill(false)) every copy reads inactive and every
// operation on it does nothing, silently.
//
// Timing (see TweenSystem.h for the frame): a tween waits its delay, then plays its loops; scaled time unless
// SetUpdate(true). The start value is read when it first plays (after the delay), not when it is made.
// Settings return the handle for chaining:
//   DoScale(t, 1.2f, 0.2f).SetEase(Ease::OutBack).SetDelay(0.2f).OnComplete([&] { ... });
// A tween inside a sequence is driven by the sequence: its controls (Kill, Pause, Play, Restart, Rewind, Complete)
// and its timing settings (SetDelay, SetLoops, SetUpdate) are refused with a warning; control the sequence.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

struct TweenCore;
class TweenSystem;

class Tween {
public:
    Tween() = default;

    // ---- Settings ----
    /// Default OutQuad (sequences: Linear, over their whole timeline).
    Tween& SetEase(Ease ease);
    /// Back: the overshoot; Elastic: the amplitude.
    Tween& SetEase(Ease ease, float overshootOrAmplitude);
    /// Elastic: amplitude and period (in units of progress, 0 = the curve's own).
    Tween& SetEase(Ease ease, float amplitude, float period);
    /// Seconds before it starts. [>= 0]
    Tween& SetDelay(float seconds);
    /// Number of loops: 1 plays once, -1 (any negative) forever; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    /// true: real (unscaled) time, so it runs at time scale 0; false (default): scaled time.
    Tween& SetUpdate(bool unscaled);
    /// What the tween belongs to (Tweens::Kill and friends). An object target also ends the tween silently once
    /// the object is destroyed. The shortcuts set it to what they animate.
    Tween& SetTarget(TweenTarget target);
    /// Ties the tween to an object's life (and, by `behaviour`, to its activity). Give one to a tween whose
    /// callbacks touch a component: the tween then dies, silently, with it.
    Tween& SetLink(TweenTarget link, LinkBehaviour behaviour = LinkBehaviour::KillOnDestroy);
    /// A name for Tweens::KillById.
    Tween& SetId(std::string id);
    /// The end value is added to the start value read at startup.
    Tween& SetRelative(bool relative = true);
    /// true (default): killed when it completes. false: it stays (paused at its end) for Restart/Rewind.
    Tween& SetAutoKill(bool autoKill);
    /// Plays from the given end value to the present one, and writes the given value at once.
    Tween& From(bool relative = false);

    // ---- Callbacks (one of each kind; a later call replaces it) ----
    /// The first time it plays, after the delay.
    Tween& OnStart(std::function<void()> callback);
    /// Every time it writes its value.
    Tween& OnUpdate(std::function<void()> callback);
    /// At the end of every loop.
    Tween& OnStepComplete(std::function<void()> callback);
    /// At the end of the last loop (never for infinite loops), and on Complete() / Kill(true).
    Tween& OnComplete(std::function<void()> callback);
    /// When it is killed, completed and auto-killed included; not when its target or link was destroyed.
    Tween& OnKill(std::function<void()> callback);

    // ---- Control ----
    /// Stops it for good; when `complete`, first jumps to the end (values and OnComplete).
    void Kill(bool complete = false);
    /// Jumps to the end of the last loop, fires OnComplete, and (auto-kill) kills it. No effect on infinite loops.
    void Complete();
    void Pause();
    void Play();
    /// Back to the start values and playing again; the delay is waited again when `includeDelay`.
    void Restart(bool includeDelay = true);
    /// Back to the start values, paused.
    void Rewind(bool includeDelay = true);

    // ---- Queries ----
    /// Alive: not yet killed.
    bool IsActive() const;
    /// Alive, not paused, not at its end.
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsInSequence() const;
    /// Seconds played after the delay: all loops, or within the present loop.
    float Elapsed(bool includeLoops = true) const;
    /// Seconds of all loops (+infinity for infinite loops), or of one loop.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    friend bool operator==(const Tween&, const Tween&) = default;

protected:
    friend class TweenSystem;
    Tween(uint32_t slot, uint64_t id) : slot_(slot), id_(id) {}
    /// The live state, or null.
    TweenCore* Core() const;
    /// The live state of a tween that is not inside a sequence, or null (with a warning naming `operation`).
    TweenCore* RootCore(const char* operation) const;

    uint32_t slot_ = 0;
    uint64_t id_ = 0;
};

}  // namespace engine
