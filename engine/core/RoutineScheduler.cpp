/*
 * Runs coroutines as tasks: Start creates a task and runs its first segment, a wait awaiter calls
 * Suspend to record what the task waits for, and three passes per phase resume the tasks whose
 * wait is over. A task's leaf is the coroutine to resume, possibly a nested one, while its root
 * tells whether the whole routine has ended. Finished tasks are only marked and stay in the list
 * until Collect, so references and indices held by running loops remain valid.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Accumulated floating-point time can fall a hair short of an exact wait (60 x 1/60 s); allow for it.
constexpr double kTimeTolerance = 1e-7;
}  // namespace

namespace detail {

void SuspendOn(Routine::Handle routine, WaitState wait) {
    // A frame that no scheduler started (a routine awaited outside any routine) has nowhere to wait.
    if (RoutineTask* task = routine.promise().task) task->scheduler->Suspend(routine, std::move(wait));
}

WaitState MakeWait(WaitKind kind, double seconds) {
    WaitState w;
    w.kind = kind;
    // A negative length becomes 0, and so does NaN, because std::max returns its first argument
    // when the comparison is false.
    w.seconds = std::max(0.0, seconds);
    return w;
}

}  // namespace detail

bool TaskAwaiter::await_suspend(Routine::Handle h) const {
    RoutineTask* task = h.promise().task;
    if (!task || !task->scheduler->IsRunning(handle)) return false;  // already over: go on at once
    WaitState w = detail::MakeWait(WaitKind::Task, 0);
    w.taskId = handle.id;
    detail::SuspendOn(h, std::move(w));
    return true;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& t : tasks_)
        if (t->root) t->root.destroy();
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    // The coroutine frame is owned by hand from here on: each path below must destroy it or give
    // it to a task.
    Routine::Handle root = routine.Release();
    if (!root) return {};
    if (!owner.Object().ActiveInHierarchy() || owner.IsDestroying()) {
        Log::Warning("Routine of {} on {} not started: the object is inactive", owner.TypeName(),
                     owner.Object().Path());
        root.destroy();
        return {};
    }
    auto task = std::make_unique<RoutineTask>();
    task->id = nextId_++;
    task->scheduler = this;
    task->owner = Ref<Component>(&owner);
    task->root = root;
    task->leaf = root;
    // Set before the first resume, because the awaiters find the scheduler through the promise's
    // task.
    root.promise().task = task.get();
    ++owner.routineCount_;
    RoutineTask& ref = *task;
    byId_[ref.id] = &ref;
    tasks_.push_back(std::move(task));
    const RoutineHandle handle{ref.id};
    // Runs last, once the task is in both the list and the map, since the first segment may wait,
    // stop itself or start other routines. The returned handle can therefore name a routine that
    // has already ended.
    Resume(ref);
    return handle;
}

void RoutineScheduler::Suspend(Routine::Handle frame, WaitState wait) {
    RoutineTask* task = frame.promise().task;
    if (!task) return;
    // The wait begins now, on this scheduler's engine (not whichever engine is current).
    const Clock& clock = engine_.GetClock();
    wait.frame = clock.frameCount;
    if (wait.kind == WaitKind::Scaled) wait.until = clock.time + wait.seconds;
    if (wait.kind == WaitKind::Realtime) wait.until = clock.unscaledTime + wait.seconds;
    // A physics-step wait counts steps, not frames: remember the step it began at.
    if (wait.kind == WaitKind::PhysicsStep) wait.until = static_cast<double>(physicsSteps_);
    // When a nested routine waits, it becomes the leaf; after it ends, the next wait of its parent
    // takes the place back.
    task->leaf = frame;
    task->wait = std::move(wait);
}

void RoutineScheduler::Resume(RoutineTask& task) {
    task.wait.kind = WaitKind::Running;
    // While this is set, StopTask only records the request, because destroying a coroutine that is
    // not suspended is undefined. The request is carried out below, once the routine has
    // suspended. One that reaches its end first counts as completed.
    task.running = true;
    task.leaf.resume();
    task.running = false;
    if (task.root.done()) {
        Finish(task, true);
    } else if (task.stopRequested) {
        StopTask(task);
    }
}

void RoutineScheduler::Finish(RoutineTask& task, bool completed) {
    if (task.finished) return;
    task.finished = true;
    needsCollect_ = true;
    if (Component* owner = task.owner.Get()) --owner->routineCount_;
    // The exception lives in the promise, so it must be logged before the frame is destroyed.
    if (completed && task.root.promise().exception)
        LogCapturedException(task.owner.Get(), "routine", task.root.promise().exception);
    // The task is emptied and its id removed before the frame goes, so destructors of the
    // routine's locals that call back into the scheduler find it already over.
    Routine::Handle root = task.root;
    task.root = {};
    task.leaf = {};
    byId_.erase(task.id);
    if (root) root.destroy();
    // After a normal end nothing is needed here: awaiters see that the id has left the map. After
    // a stop the cancellation runs down the chain: if C awaits B and B awaits A, stopping A stops
    // B, which stops C.
    if (!completed) {
        // Whatever awaited this routine is cancelled with it.
        for (size_t i = 0; i < tasks_.size(); ++i) {
            RoutineTask& other = *tasks_[i];
            if (!other.finished && other.wait.kind == WaitKind::Task && other.wait.taskId == task.id) StopTask(other);
        }
    }
}

void RoutineScheduler::StopTask(RoutineTask& task) {
    if (task.finished) return;
    if (task.running) {
        task.stopRequested = true;
        return;
    }
    Finish(task, false);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    auto it = byId_.find(handle.id);
    if (it != byId_.end()) StopTask(*it->second);
}

void RoutineScheduler::StopAll(Component& owner) {
    if (owner.routineCount_ == 0) return;
    // Indexed rather than iterated, because a stop runs destructors, and a routine started from
    // one would grow the list.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (!t.finished && t.owner.Get() == &owner) StopTask(t);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    return byId_.count(handle.id) > 0;
}

size_t RoutineScheduler::RunningCount() const {
    return byId_.size();
}

bool RoutineScheduler::IsDue(const RoutineTask& t) const {
    const Clock& clock = engine_.GetClock();
    // Holds for each wait kind below: a Wait(0) begun in frame 12 is first due in frame 13.
    if (clock.frameCount <= t.wait.frame) return false;
    switch (t.wait.kind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::Scaled: return clock.time + kTimeTolerance >= t.wait.until;
        case WaitKind::Realtime: return clock.unscaledTime + kTimeTolerance >= t.wait.until;
        case WaitKind::Until: return t.wait.predicate && t.wait.predicate();
        case WaitKind::Task: return byId_.count(t.wait.taskId) == 0;
        // End-of-frame and physics-step waits have their own passes and are never due in this one.
        default: return false;
    }
}

void RoutineScheduler::ResumeDue() {
    // A routine awaiting another resumes only if that one had ended before this pass: one that ends during the pass
    // releases its awaiters in the next frame's pass, whatever their order in the list (see Routine.h).
    std::vector<uint64_t> awaitedEnded;
    for (const auto& t : tasks_)
        if (!t->finished && t->wait.kind == WaitKind::Task && !byId_.count(t->wait.taskId))
            awaitedEnded.push_back(t->id);
    // The size is read again each time, so routines started during the pass are visited too, but a
    // wait they began in this frame is not due yet.
    for (size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.finished) continue;
        // The owner was destroyed, so its routine is stopped instead of resumed.
        if (!t.owner) {
            StopTask(t);
            continue;
        }
        if (t.wait.kind == WaitKind::Task &&
            std::find(awaitedEnded.begin(), awaitedEnded.end(), t.id) == awaitedEnded.end())
            continue;
        bool due = false;
        // A wait condition that throws ends its routine, as a throw inside the routine would.
        if (!GuardedCall(t.owner.Get(), "Until condition", [&] { due = IsDue(t); })) {
            StopTask(t);
            continue;
        }
        if (due) Resume(t);
    }
    Collect();
}

void RoutineScheduler::ResumePhysicsStep() {
    ++physicsSteps_;
    const uint64_t step = physicsSteps_;
    for (size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.finished || t.wait.kind != WaitKind::PhysicsStep) continue;
        // A wait begun at count 4 resumes when the count reaches 5. One begun during that pass
        // records 5 and is skipped until step 6.
        if (t.wait.until >= static_cast<double>(step)) continue;
        if (!t.owner) {
            StopTask(t);
            continue;
        }
        Resume(t);
    }
    Collect();
}

void RoutineScheduler::ResumeEndOfFrame() {
    // The ids are collected first, so a routine that waits for the end of the frame again, or is
    // started during this pass, is left for the next one. Each id is looked up again because an
    // earlier routine may have stopped it.
    std::vector<uint64_t> due;
    for (const auto& t : tasks_)
        if (!t->finished && t->wait.kind == WaitKind::EndOfFrame) due.push_back(t->id);
    for (uint64_t id : due) {
        auto it = byId_.find(id);
        if (it == byId_.end()) continue;
        RoutineTask& t = *it->second;
        if (t.wait.kind != WaitKind::EndOfFrame) continue;
        if (!t.owner) {
            StopTask(t);
            continue;
        }
        Resume(t);
    }
    Collect();
}

void RoutineScheduler::Collect() {
    if (!needsCollect_) return;
    needsCollect_ = false;
    // Erasing keeps the order of the remaining tasks, and with it the start order in which the
    // passes resume them.
    std::erase_if(tasks_, [](const std::unique_ptr<RoutineTask>& t) { return t->finished; });
}

}  // namespace engine
