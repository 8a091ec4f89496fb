/*
 * Owns the tweens and sequences and steps them each frame. OnAnimate walks the roots; a live,
 * playing one passes through CheckLife and Advance into Goto, which turns a total time into a loop
 * and position, writes the value and fires callbacks. For a sequence, Goto goes through
 * GotoSequence and RenderSequence, which call Goto again on nested tweens. Killing only marks a
 * core and queues it; FreeKilled releases it before or after the walk, so references held while
 * callbacks run stay valid.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

constexpr double kTimeEpsilon = kTweenTimeEpsilon;
/// Loop boundaries of one sequence visited in one frame; more (a tiny sequence looping forever) are skipped.
constexpr int kMaxSequenceLoopsPerFrame = 100;

// Shared by every TweenSystem and not reset, so a handle left from an earlier system cannot match
// a core in a new one. It starts at 1 because Resolve takes 0 as no tween.
uint64_t g_nextId = 1;

// Where a total time falls. At the very end this is the last loop at its full length, not the
// start of a loop that does not exist.
struct LoopPoint {
    int loop = 0;
    double position = 0.0;  // seconds into the loop
    bool complete = false;
};

// With 3 loops of 0.5 s, time 0.7 is loop 1 at 0.2 s, and 0.5 is loop 1 at 0, since an inner
// boundary belongs to the next loop. Time 1.5 is loop 2 at 0.5 s, complete.
LoopPoint Locate(const TweenCore& core, double time) {
    if (core.duration <= 0.0) return {std::max(core.loops, 1) - 1, 0.0, true};
    if (core.loops >= 0 && time >= core.duration * core.loops - kTimeEpsilon)
        return {core.loops - 1, core.duration, true};
    const double loop = std::floor((time + kTimeEpsilon) / core.duration);
    // A tiny endless loop could give a count beyond int, and converting that is undefined. The
    // epsilon above can also round up to a loop not quite reached, making the position slightly
    // negative, hence the max with 0.
    const double cappedLoop = std::min(loop, static_cast<double>(std::numeric_limits<int>::max() - 1));
    return {static_cast<int>(cappedLoop), std::max(0.0, time - cappedLoop * core.duration), false};
}

/// Linear progress in [0, 1] of a point, mirrored on the backward loops of a yoyo.
double Progress(const TweenCore& core, const LoopPoint& p) {
    // A zero-length tween has progress 1, so it writes its end value. A yoyo with 2 loops ends on
    // loop 1, where 1 is mirrored to 0: it finishes at its start.
    double t = core.duration <= 0.0 ? 1.0 : std::clamp(p.position / core.duration, 0.0, 1.0);
    if (core.loopType == LoopType::Yoyo && p.loop % 2 == 1) t = 1.0 - t;
    return t;
}

/// Eased progress; Linear stays in double so that timeline positions land exactly on frame boundaries.
double Eased(const TweenCore& core, const LoopPoint& p) {
    const double t = Progress(core, p);
    if (core.ease == Ease::Linear) return t;
    return easing::Evaluate(core.ease, static_cast<float>(t), core.easeParams);
}

// Objects of other types have no activity to read here and count as active.
bool IsActiveLink(EngineObject* object) {
    if (auto* o = dynamic_cast<SceneObject*>(object)) return o->ActiveInHierarchy();
    if (auto* c = dynamic_cast<Component*>(object)) return c->IsActiveAndEnabled();
    return true;
}

bool LinkAlive(const TweenCore& core) {
    return core.target.IsAlive() && core.link.IsAlive();
}

/// Whom a failure of the tween's code is logged against: its target object, if it has one.
const EngineObject* Owner(const TweenCore& core) {
    return core.target.Object();
}

}  // namespace

// ---- TweenSystem ----

TweenSystem::TweenSystem(Engine& engine) : engine_(engine) {
    // Slot 0 stays empty, so real tweens begin at slot 1 and the default handle's slot holds
    // nothing.
    slots_.emplace_back();
}

TweenSystem::~TweenSystem() = default;

TweenSystem& TweenSystem::Get() {
    return Engine::Current().Module<TweenSystem>();
}

TweenSystem* TweenSystem::Find() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->FindModule<TweenSystem>() : nullptr;
}

// A new core starts as a root until Insert gives it a parent. The slots own it through a pointer,
// so its address holds when slots_ grows; roots_ and sequence entries rely on that.
TweenCore& TweenSystem::NewCore() {
    auto core = std::make_unique<TweenCore>();
    core->id = g_nextId++;
    if (!freeSlots_.empty()) {
        core->slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        core->slot = static_cast<uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TweenCore& ref = *core;
    slots_[ref.slot] = std::move(core);
    roots_.push_back(&ref);
    return ref;
}

Tween TweenSystem::Create(std::unique_ptr<TweenPlugin> plugin, float duration) {
    // Written as a negation so that NaN is caught too.
    if (!(duration >= 0.0f)) {
        Log::Warning("Tween: duration {} is not >= 0; the tween takes no time", duration);
        duration = 0.0f;
    }
    TweenCore& core = NewCore();
    core.plugin = std::move(plugin);
    core.duration = duration;
    return Tween(core.slot, core.id);
}

Sequence TweenSystem::CreateSequence() {
    TweenCore& core = NewCore();
    core.isSequence = true;
    // A sequence's ease bends its whole timeline; Linear keeps entries at the times they were
    // given.
    core.ease = Ease::Linear;
    return Sequence(core.slot, core.id);
}

// Slots are reused, so the id decides whether a handle still means this core. A killed core
// resolves to null at once, although its memory stays until FreeKilled.
TweenCore* TweenSystem::Resolve(uint32_t slot, uint64_t id) const {
    if (id == 0 || slot >= slots_.size()) return nullptr;
    TweenCore* core = slots_[slot].get();
    return core && core->id == id && !core->killed ? core : nullptr;
}

// ---- The frame ----

void TweenSystem::OnAnimate() {
    FreeKilled();
    const Clock& clock = engine_.GetClock();
    // Tweens made by the callbacks below are appended and wait for the next frame.
    const size_t count = roots_.size();
    // Indexed because callbacks can append to roots_ and move its storage.
    for (size_t i = 0; i < count; ++i) {
        TweenCore& core = *roots_[i];
        // A callback earlier in this walk may have put the tween into a sequence, hence the parent
        // test. CheckLife comes before the playing test so that a paused tween also dies with its
        // target.
        if (core.killed || core.parent || !CheckLife(core) || !core.playing) continue;
        Advance(core, core.unscaled ? clock.unscaledDeltaTime : clock.deltaTime);
    }
    FreeKilled();
}

// True when the tween may advance. A dead target or link kills it without OnKill.
bool TweenSystem::CheckLife(TweenCore& core) {
    if (!LinkAlive(core)) {
        MarkKilled(core, false);
        return false;
    }
    if (!core.link.IsSet() || core.linkBehaviour == LinkBehaviour::KillOnDestroy) return true;
    if (IsActiveLink(core.link.Object())) return true;
    switch (core.linkBehaviour) {
        // The playing flag is left alone, so the tween resumes by itself once the link is active
        // again.
        case LinkBehaviour::PauseWhileInactive: return false;
        case LinkBehaviour::KillOnDisable: Kill(core, false); return false;
        case LinkBehaviour::CompleteOnDisable: Kill(core, true); return false;
        case LinkBehaviour::KillOnDestroy: break;
    }
    return true;
}

void TweenSystem::Advance(TweenCore& core, double dt) {
    if (core.delayElapsed < core.delay - kTimeEpsilon) {
        core.delayElapsed += dt;
        if (core.delayElapsed < core.delay - kTimeEpsilon) return;
        // Time left over from the delay is played in the same frame: with a delay of 0.5 and steps
        // of 0.2, the third step reaches 0.6 and plays 0.1. The max covers a delay reached within
        // the epsilon.
        dt = std::max(0.0, core.delayElapsed - core.delay);
        core.delayElapsed = core.delay;
    }
    Goto(core, core.elapsed + dt, true);
    // Asked after the callbacks: if OnComplete restarts a tween of non-zero length, elapsed is 0
    // again and it is not finished here.
    if (!core.killed && core.IsComplete()) Finish(core);
}

void TweenSystem::Finish(TweenCore& core) {
    if (core.autoKill)
        MarkKilled(core, true);
    else
        core.playing = false;
}

// Takes an absolute time after the delay, not a step. The order is start value, OnStart, new
// value, OnUpdate, OnStepComplete, OnComplete; killed is tested between them because a callback
// may kill the tween.
void TweenSystem::Goto(TweenCore& core, double time, bool fireCallbacks) {
    time = std::clamp(time, 0.0, core.FullDuration());
    // RewindState leaves startupDone and startFired set, so after a restart the start value is not
    // read again and OnStart does not fire again.
    if (!core.startupDone) {
        core.startupDone = true;
        if (core.plugin && !GuardedCall(Owner(core), "tween start value", [&] { core.plugin->Startup(); })) {
            MarkKilled(core, false);
            return;
        }
    }
    if (!core.startFired && fireCallbacks) {
        core.startFired = true;
        Fire(core, core.onStart, "tween OnStart");
        if (core.killed) return;
    }

    const LoopPoint p = Locate(core, time);
    if (core.isSequence) {
        GotoSequence(core, time, fireCallbacks);
    } else {
        const auto eased = static_cast<float>(Eased(core, p));
        const int increment = core.loopType == LoopType::Incremental ? p.loop : 0;
        if (!GuardedCall(Owner(core), "tween setter", [&] { core.plugin->Apply(eased, increment); })) {
            MarkKilled(core, false);
            return;
        }
        // GotoSequence sets these two itself, because it must first compare the old loopIndex with
        // the new one.
        core.elapsed = time;
        core.loopIndex = p.loop;
    }
    if (core.killed) return;

    if (fireCallbacks) {
        Fire(core, core.onUpdate, "tween OnUpdate");
        if (core.killed) return;
    }
    // Loops finished so far: inside loop 2 of 5 that is 2, but at the end p.loop is only 4 while
    // all 5 are done.
    const int done = p.complete ? std::max(core.loops, 1) : p.loop;
    if (fireCallbacks && core.onStepComplete) {
        // One call for each boundary passed: a step of 0.35 s over 0.1 s loops, from the start,
        // fires three times.
        for (int i = core.completedLoops; i < done && i - core.completedLoops < kMaxSequenceLoopsPerFrame; ++i) {
            Fire(core, core.onStepComplete, "tween OnStepComplete");
            if (core.killed) return;
        }
    }
    core.completedLoops = done;
    if (!p.complete) {
        // Moving back before the end arms OnComplete again, for a restart or a parent sequence
        // that repeats.
        core.completeFired = false;
    } else if (!core.completeFired) {
        core.completeFired = true;
        if (fireCallbacks) Fire(core, core.onComplete, "tween OnComplete");
    }
}

// Each pass left behind is rendered to its end before the present one, so entries near a loop's
// end are not skipped. A 1 s restart sequence going from 0.9 to 1.1 renders 1.0, resets, then
// renders 0.1.
void TweenSystem::GotoSequence(TweenCore& core, double time, bool fireCallbacks) {
    const LoopPoint p = Locate(core, time);
    // The timeline position of a point: the sequence's own ease over its whole length.
    auto position = [&core](const LoopPoint& at) { return Eased(core, at) * core.duration; };
    if (p.loop < core.loopIndex) {
        // Sent back to an earlier loop (a parent sequence rewinding): start that pass from scratch.
        RewindState(core);
    } else if (p.loop > core.loopIndex) {
        int from = core.loopIndex;
        // Keeps the latest passes and drops the oldest.
        if (p.loop - from > kMaxSequenceLoopsPerFrame) from = p.loop - kMaxSequenceLoopsPerFrame;
        for (int loop = from; loop < p.loop; ++loop) {
            RenderSequence(core, position({loop, core.duration, false}), fireCallbacks);
            if (core.killed) return;
            // A yoyo pass runs back from where the last one ended, so its entries must keep their
            // state.
            if (core.loopType != LoopType::Yoyo) {
                // A new pass of a restart loop: everything back to its start.
                for (auto it = core.entries.rbegin(); it != core.entries.rend(); ++it) {
                    if (it->tween && it->lastLocal >= 0.0) RewindState(*it->tween);
                    it->lastLocal = -1.0;
                }
                core.lastPosition = -1.0;
            }
        }
    }
    core.loopIndex = p.loop;
    core.elapsed = time;
    RenderSequence(core, position(p), fireCallbacks);
}

// Brings the entries to a timeline position. The direction comes from the last position rendered;
// going backward visits them in reverse, so the earlier of two tweens on one property writes last.
void TweenSystem::RenderSequence(TweenCore& core, double position, bool fireCallbacks) {
    const bool forward = position >= core.lastPosition;
    const double last = core.lastPosition;
    const bool callbacks = fireCallbacks && !core.suppressSequenceCallbacks;
    auto visit = [&](SequenceEntry& e) {
        // A fresh pass has lastPosition -1, so a callback at time 0 is crossed by the first
        // forward render. Going from 0.9 to 1.1 crosses one at 1.0, and going back crosses it
        // again.
        if (!e.tween) {
            // The same tolerance on both sides, so a time is passed once however the frames fall around it.
            const bool crossed = forward ? (last + kTimeEpsilon < e.start && e.start <= position + kTimeEpsilon)
                                         : (position - kTimeEpsilon <= e.start && e.start < last - kTimeEpsilon);
            if (crossed && callbacks) Fire(core, e.callback, "sequence callback");
            return;
        }
        TweenCore& nested = *e.tween;
        const double local = position - e.start;
        // An unreached tween is left untouched, so it does not read its start value early. One
        // already reached is clamped to 0 and put back to its start.
        if (local < -kTimeEpsilon && e.lastLocal < 0.0) return;  // not reached yet
        const double clamped = std::clamp(local, 0.0, nested.FullDuration());
        // Once past its end a nested tween has its full duration as clamped time: the first such
        // visit writes the end value, later ones stop here.
        if (clamped == e.lastLocal) return;
        e.lastLocal = clamped;
        if (!LinkAlive(nested)) return;  // its target is gone: skipped, the sequence goes on
        nested.suppressSequenceCallbacks = core.suppressSequenceCallbacks;
        Goto(nested, clamped, fireCallbacks);
    };
    if (forward) {
        for (size_t i = 0; i < core.entries.size() && !core.killed; ++i) visit(core.entries[i]);
    } else {
        for (size_t i = core.entries.size(); i-- > 0 && !core.killed;) visit(core.entries[i]);
    }
    core.lastPosition = position;
}

// Puts values and loop counters back without firing callbacks. Delay and playing are left to the
// caller. A tween that has not started is not written, having read no start value yet.
void TweenSystem::RewindState(TweenCore& core) {
    if (core.isSequence) {
        for (auto it = core.entries.rbegin(); it != core.entries.rend(); ++it) {
            if (it->tween && it->lastLocal >= 0.0) RewindState(*it->tween);
            it->lastLocal = -1.0;
        }
        core.lastPosition = -1.0;
    } else if (core.startupDone && LinkAlive(core)) {
        const float start = easing::Evaluate(core.ease, 0.0f, core.easeParams);
        GuardedCall(Owner(core), "tween setter", [&] { core.plugin->Apply(start, 0); });
    }
    core.elapsed = 0.0;
    core.loopIndex = 0;
    core.completedLoops = 0;
    core.completeFired = false;
}

// ---- Control ----

void TweenSystem::Kill(TweenCore& core, bool complete) {
    if (core.killed) return;
    // Infinite loops have no end to jump to and are simply killed. Complete kills an auto-kill
    // tween itself; the MarkKilled below is for one with autoKill off, which Complete would only
    // pause.
    if (complete && core.loops >= 0) {
        Complete(core);
        if (core.killed) return;
    }
    MarkKilled(core, true);
}

void TweenSystem::Complete(TweenCore& core) {
    if (core.killed || (core.loops < 0 && core.duration > 0.0)) return;
    // Counts the delay as already waited.
    core.delayElapsed = core.delay;
    // RenderSequence hands this flag down to nested sequences. It silences timeline callbacks
    // only; the tweens' own callbacks still fire during the jump.
    core.suppressSequenceCallbacks = true;
    Goto(core, core.FullDuration(), true);
    core.suppressSequenceCallbacks = false;
    if (!core.killed) Finish(core);
}

// With play false the tween stays paused at its start values. Without includeDelay, a delay
// already waited is not waited again.
void TweenSystem::Restart(TweenCore& core, bool includeDelay, bool play) {
    RewindState(core);
    if (includeDelay) core.delayElapsed = 0.0;
    core.playing = play;
}

void TweenSystem::From(TweenCore& core, bool relative) {
    if (!core.plugin || core.startupDone) {
        Log::Warning("Tween: From() needs a value tween that has not started; ignored");
        return;
    }
    // Starts true so that a MakeFrom that fails part way is not also reported as a kind without
    // From().
    bool made = true;
    GuardedCall(Owner(core), "tween From()", [&] { made = core.plugin->MakeFrom(relative); });
    if (!made) Log::Warning("Tween: this kind of tween has no From(); ignored");
}

// The flag is set first, so a Kill from inside OnKill returns at once. Nested tweens die with
// their sequence, and their OnKill runs before its own.
void TweenSystem::MarkKilled(TweenCore& core, bool fireOnKill) {
    if (core.killed) return;
    core.killed = true;
    killed_.push_back(&core);
    for (SequenceEntry& e : core.entries)
        if (e.tween) MarkKilled(*e.tween, fireOnKill);
    if (fireOnKill) Fire(core, core.onKill, "tween OnKill");
}

void TweenSystem::Fire(const TweenCore& core, const std::function<void()>& callback, const char* what) {
    if (!callback) return;
    // Copy: the callback may replace itself (OnComplete inside OnComplete) while it runs.
    const std::function<void()> call = callback;
    GuardedCall(Owner(core), what, call);
}

void TweenSystem::FreeKilled() {
    // Roots only leave the list by being killed or put into a sequence.
    if (killed_.empty() && !rootsAdopted_) return;
    rootsAdopted_ = false;
    // Must come before the slots are reset, because the test reads through these pointers.
    std::erase_if(roots_, [](const TweenCore* c) { return c->killed || c->parent; });
    // Freeing a tween may kill others (through what it held), so the list is taken first; its buffer is kept.
    std::vector<TweenCore*> dead;
    dead.swap(killed_);
    for (TweenCore* c : dead) {
        const uint32_t slot = c->slot;
        slots_[slot].reset();
        freeSlots_.push_back(slot);
    }
    dead.clear();
    // The emptied buffer goes back unless freeing queued new kills; those wait for the next call.
    if (killed_.empty()) killed_.swap(dead);
}

// ---- By target ----

int TweenSystem::Kill(const TweenTarget& target, std::string_view id, bool complete) {
    int n = 0;
    // The size is read anew at each step, so a tween that a callback starts on the same target is
    // killed too. Nothing is erased from roots_ here; killed ones are skipped.
    for (size_t i = 0; i < roots_.size(); ++i) {
        TweenCore& c = *roots_[i];
        // An empty id matches every tag. Nested tweens are passed over, as only their sequence may
        // control them.
        if (c.killed || c.parent || !(c.target == target) || (!id.empty() && c.tag != id)) continue;
        Kill(c, complete);
        ++n;
    }
    return n;
}

int TweenSystem::KillAll(bool complete) {
    int n = 0;
    for (size_t i = 0; i < roots_.size(); ++i) {
        TweenCore& c = *roots_[i];
        if (c.killed || c.parent) continue;
        Kill(c, complete);
        ++n;
    }
    return n;
}

int TweenSystem::Complete(const TweenTarget& target) {
    int n = 0;
    for (size_t i = 0; i < roots_.size(); ++i) {
        TweenCore& c = *roots_[i];
        if (c.killed || c.parent || !(c.target == target)) continue;
        Complete(c);
        // Counts each match, including infinite tweens that Complete leaves running.
        ++n;
    }
    return n;
}

int TweenSystem::SetPaused(const TweenTarget& target, bool paused) {
    int n = 0;
    for (TweenCore* c : roots_) {
        if (c->killed || c->parent || !(c->target == target)) continue;
        c->playing = !paused;
        ++n;
    }
    return n;
}

// Leaves out tweens whose target or link has died but which no frame has swept yet; ActiveCount
// still counts those.
int TweenSystem::Count(const TweenTarget& target, std::string_view id) const {
    int n = 0;
    for (const TweenCore* c : roots_)
        if (!c->killed && !c->parent && c->target == target && (id.empty() || c->tag == id) && LinkAlive(*c)) ++n;
    return n;
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (const TweenCore* c : roots_)
        if (!c->killed && !c->parent) ++n;
    return n;
}

// ---- Sequences ----

bool TweenSystem::CanInsert(const TweenCore& sequence, const TweenCore& tween, const char* operation) const {
    const char* refusal = nullptr;
    if (sequence.startupDone)
        refusal = "the sequence has already started";
    else if (&tween == &sequence)
        refusal = "a sequence cannot contain itself";
    else if (tween.parent)
        refusal = "the tween is already in a sequence";
    else if (tween.startupDone || tween.delayElapsed > 0.0)
        refusal = "the tween has already started";
    // Walks up the ancestors, since a cycle would make Goto recurse without end.
    for (const TweenCore* p = sequence.parent; p && !refusal; p = p->parent)
        if (p == &tween) refusal = "a sequence cannot contain its own parent";
    if (refusal) Log::Warning("Sequence: {} refused: {}", operation, refusal);
    return refusal == nullptr;
}

bool TweenSystem::Insert(TweenCore& sequence, TweenCore& tween, double atTime, const char* operation) {
    if (!CanInsert(sequence, tween, operation)) return false;
    if (tween.loops < 0) {
        Log::Warning("Sequence: a tween with infinite loops plays once inside a sequence");
        // An infinite loop count would make the sequence's own length infinite.
        tween.loops = 1;
    }
    atTime = std::max(0.0, atTime);
    tween.parent = &sequence;
    // Makes FreeKilled drop the tween from roots_ even when nothing was killed.
    rootsAdopted_ = true;
    SequenceEntry entry;
    // The delay becomes part of the start, then is cleared because a nested tween is driven by
    // Goto, which waits no delay. Inserted at 2 with delay 0.5 and length 1, it starts at 2.5 and
    // ends at 3.5.
    entry.start = atTime + tween.delay;
    entry.tween = &tween;
    tween.delay = 0.0;
    const double end = entry.start + tween.FullDuration();
    // upper_bound lands after equal starts, which keeps insertion order.
    auto at = std::upper_bound(sequence.entries.begin(), sequence.entries.end(), entry.start,
                               [](double t, const SequenceEntry& e) { return t < e.start; });
    sequence.entries.insert(at, std::move(entry));
    // Kept without the delay, so a joined tween lines up with the insertion time and adds only its
    // own delay.
    sequence.lastInsertTime = atTime;
    sequence.duration = std::max(sequence.duration, end);
    return true;
}

void TweenSystem::InsertCallback(TweenCore& sequence, double atTime, std::function<void()> callback) {
    if (sequence.startupDone) {
        Log::Warning("Sequence: adding a callback refused: the sequence has already started");
        return;
    }
    atTime = std::max(0.0, atTime);
    SequenceEntry entry;
    entry.start = atTime;
    entry.callback = std::move(callback);
    auto at = std::upper_bound(sequence.entries.begin(), sequence.entries.end(), atTime,
                               [](double t, const SequenceEntry& e) { return t < e.start; });
    sequence.entries.insert(at, std::move(entry));
    // Lengthens the timeline so that a callback after the last tween is still reached.
    // lastInsertTime is unchanged, so Join still refers to the last tween.
    sequence.duration = std::max(sequence.duration, atTime);
}

// Moves the whole timeline later and leaves a gap of that length at the front. Equal shifts keep
// the entries sorted.
void TweenSystem::Shift(TweenCore& sequence, double seconds) {
    for (SequenceEntry& e : sequence.entries) e.start += seconds;
    sequence.lastInsertTime += seconds;
    sequence.duration += seconds;
}

}  // namespace engine
