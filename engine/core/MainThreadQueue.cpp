/*
 * Swaps the posted jobs out under the lock and runs them unlocked, so a job may Post.
 */
#include "engine/core/MainThreadQueue.h"

#include "engine/core/GuardedCall.h"

namespace engine {

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard lock(mutex_);
        jobs.swap(jobs_);
    }
    for (auto& job : jobs) GuardedCall(nullptr, "main-thread job", job);
}

}  // namespace engine
