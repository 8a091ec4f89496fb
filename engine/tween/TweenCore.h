#pragma once
// TweenCore: the state of one tween or sequence inside the TweenSystem. Game code holds `Tween` handles, never
// these; the system owns them and frees them after they are killed.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenPlugin.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

/// Seconds. Float frame deltas summed fall a hair short of round durations; this much short counts as reached.
inline constexpr double kTweenTimeEpsilon = 1e-6;

struct TweenCore;

/// One entry of a sequence's timeline: a nested tween, or a callback when `tween` is null.
struct SequenceEntry {
    double start = 0.0;  ///< seconds on the sequence's timeline (a nested tween's own delay included)
    TweenCore* tween = nullptr;
    std::function<void()> callback;
    double lastLocal = -1.0;  ///< the nested tween's time last applied; < 0: not reached in this pass
};

struct TweenCore {
    uint64_t id = 0;  ///< unique in the process; 0 is never used
    uint32_t slot = 0;
    bool isSequence = false;
    std::unique_ptr<TweenPlugin> plugin;  ///< null for sequences

    // Settings.
    double duration = 0.0;  ///< one loop, seconds (a sequence: its timeline's length)
    double delay = 0.0;
    int loops = 1;  ///< >= 1, or -1 for infinite
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    EaseParams easeParams;
    bool unscaled = false;
    bool autoKill = true;
    TweenTarget target;
    TweenTarget link;
    LinkBehaviour linkBehaviour = LinkBehaviour::KillOnDestroy;
    std::string tag;  ///< Tween::SetId

    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onStepComplete;
    std::function<void()> onComplete;
    std::function<void()> onKill;

    // Sequences.
    std::vector<SequenceEntry> entries;  ///< sorted by start; equal starts in insertion order
    double lastInsertTime = 0.0;         ///< where Join puts the next tween
    double lastPosition = -1.0;          ///< timeline position last rendered in this pass; < 0: before the start
    TweenCore* parent = nullptr;         ///< the sequence driving this tween

    // State.
    bool playing = true;
    bool killed = false;
    bool startupDone = false;
    bool startFired = false;
    bool completeFired = false;
    bool suppressSequenceCallbacks = false;  ///< while Complete() jumps a sequence to its end
    double delayElapsed = 0.0;
    double elapsed = 0.0;  ///< seconds played after the delay, all loops
    int loopIndex = 0;
    int completedLoops = 0;

    /// All loops, seconds; infinite loops give +infinity (zero-length tweens: 0).
    double FullDuration() const;
    /// Played to the end of its last loop (never for infinite loops of a non-zero length).
    bool IsComplete() const;
};

}  // namespace engine
