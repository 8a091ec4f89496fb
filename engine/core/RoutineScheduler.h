#pragma once
// Owns the running routines and resumes them at their phase of the frame (see Routine.h for the rules).

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Engine;

struct RoutineTask {
    uint64_t id = 0;
    RoutineScheduler* scheduler = nullptr;  // of the owner's engine: where its waits are kept
    Ref<Component> owner;
    Routine::Handle root;
    Routine::Handle leaf;  // the innermost frame, suspended on `wait`
    WaitState wait;
    bool running = false;  // inside resume(): stopping is deferred until it suspends
    bool stopRequested = false;
    bool finished = false;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine) : engine_(engine) {}
    ~RoutineScheduler();

    /// Starts `routine` owned by `owner` and runs it up to its first wait. Empty handle when the owner's object is
    /// inactive (logged, like a start on an inactive object would be).
    RoutineHandle Start(Component& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(Component& owner);
    bool IsRunning(RoutineHandle handle) const;
    size_t RunningCount() const;

    void ResumeDue();          ///< phase 5: next-frame, scaled, real-time, until and routine waits
    void ResumePhysicsStep();  ///< after each physics step
    void ResumeEndOfFrame();   ///< phase 8

    /// Called by the awaiters: `frame` suspends on `wait`.
    void Suspend(Routine::Handle frame, WaitState wait);

private:
    bool IsDue(const RoutineTask& task) const;
    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task, bool completed);
    void StopTask(RoutineTask& task);
    void Collect();

    Engine& engine_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;  // start order
    std::unordered_map<uint64_t, RoutineTask*> byId_;
    uint64_t nextId_ = 1;
    uint64_t physicsSteps_ = 0;
    bool needsCollect_ = false;
};

}  // namespace engine
