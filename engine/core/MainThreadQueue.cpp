#include "engine/core/MainThreadQueue.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard lock(mutex_);
        jobs.swap(jobs_);
    }
    for (auto& job : jobs) {
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error("Exception in a main-thread job: {}", e.what());
        } catch (...) {
            Log::Error("Exception in a main-thread job: unknown exception");
        }
    }
}

}  // namespace engine
