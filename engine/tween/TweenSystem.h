#pragma once
// TweenSystem: the engine module that owns and advances every tween and sequence.
//
// Frame: tweens advance in the animate phase (phase 6, after routines and delayed calls, before animators and
// OnLateUpdate), each by the frame's scaled delta, or its real delta when SetUpdate(true); so at time scale 0 only
// unscaled tweens move. A tween made before the animate phase of a frame (in OnUpdate, a routine, a delayed call)
// already advances in that frame; one made during or after it (a tween callback, OnLateUpdate) from the next frame.
// Tweens advance in the order they were made. Deterministic under the engine clock.
//
// Two tweens on one property: both run, and each frame the later-made one writes last, so its value wins while it
// runs; when it ends the earlier one (if still running) shows again. Kill the old one first to replace it
// (Tweens::Kill(target) or a handle's Kill()); LegacyTween's scale-to does that by itself.
//
// Targets and links: a tween whose target or link object has been destroyed is killed silently (no OnComplete, no
// OnKill, no log line) before it would next write. A tween keeps running while its target is inactive unless its
// link says otherwise (LinkBehaviour).
//
// Callbacks may make, kill and complete tweens, their own included. An exception escaping a callback, a getter or a
// setter is logged against the tween's target (GuardedCall.h) and the frame goes on; a throwing setter or start-value
// read kills its tween.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

namespace engine {

class TweenSystem final : public EngineModule {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;

    /// The current engine's tween system (made on first use).
    static TweenSystem& Get();
    /// The current engine's tween system, or null when there is no engine or no tween was ever made.
    static TweenSystem* Find();

    /// Before the animators (order 0) in the animate phase.
    int Order() const override { return -10; }
    void OnAnimate() override;

    // ---- Making ----
    /// A tween of `duration` seconds ([>= 0]; negative counts as 0, with a warning) animating `plugin`.
    Tween Create(std::unique_ptr<TweenPlugin> plugin, float duration);
    Sequence CreateSequence();

    // ---- By target (root tweens and sequences only; tweens inside a sequence belong to it) ----
    /// Kills the tweens of `target` (with `id` when not empty); returns how many.
    int Kill(const TweenTarget& target, std::string_view id, bool complete);
    int KillAll(bool complete);
    int Complete(const TweenTarget& target);
    int SetPaused(const TweenTarget& target, bool paused);
    /// Alive tweens (playing or paused) of `target` (with `id` when not empty).
    int Count(const TweenTarget& target, std::string_view id = {}) const;
    /// Alive tweens and sequences not inside a sequence.
    int ActiveCount() const;

    // ---- Used by the handles ----
    TweenCore* Resolve(uint32_t slot, uint64_t id) const;
    TweenCore* Resolve(const Tween& tween) const { return Resolve(tween.slot_, tween.id_); }
    void Kill(TweenCore& core, bool complete);
    void Complete(TweenCore& core);
    void Restart(TweenCore& core, bool includeDelay, bool play);
    void From(TweenCore& core, bool relative);
    /// False (with a warning naming `operation`) when `tween` cannot go into `sequence`.
    bool CanInsert(const TweenCore& sequence, const TweenCore& tween, const char* operation) const;
    bool Insert(TweenCore& sequence, TweenCore& tween, double atTime, const char* operation);
    void InsertCallback(TweenCore& sequence, double atTime, std::function<void()> callback);
    /// Moves every entry of `sequence` `seconds` later (Prepend, PrependInterval).
    void Shift(TweenCore& sequence, double seconds);

private:
    TweenCore& NewCore();
    /// Checks target and link before an advance: false when the tween must not advance this frame.
    bool CheckLife(TweenCore& core);
    void Advance(TweenCore& core, double dt);
    /// Puts the tween at `time` seconds after its delay (clamped to its loops), writing its value.
    void Goto(TweenCore& core, double time, bool fireCallbacks);
    void GotoSequence(TweenCore& core, double time, bool fireCallbacks);
    void RenderSequence(TweenCore& core, double position, bool fireCallbacks);
    /// Writes the start values of `core` (a sequence: of everything it reached) and forgets its progress.
    void RewindState(TweenCore& core);
    void MarkKilled(TweenCore& core, bool fireOnKill);
    /// A finished step of a root tween: killed (auto-kill) or stopped at its end.
    void Finish(TweenCore& core);
    static void Fire(const TweenCore& core, const std::function<void()>& callback, const char* what);
    void FreeKilled();

    Engine& engine_;
    std::vector<std::unique_ptr<TweenCore>> slots_;  // [0] stays empty, so a default handle never resolves
    std::vector<uint32_t> freeSlots_;
    std::vector<TweenCore*> roots_;  // tweens and sequences not inside a sequence, in the order they were made
    std::vector<TweenCore*> killed_;
    bool rootsAdopted_ = false;  // a root went into a sequence since the last FreeKilled
};

}  // namespace engine
