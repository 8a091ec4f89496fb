#pragma once
// Work posted from other threads (SDK callbacks) to run on the main thread at the start of the next frame.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    /// Thread-safe. The job runs at the start of the next frame, in posting order.
    void Post(std::function<void()> job) {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    /// Main thread: runs every job posted so far (jobs posted meanwhile wait for the next drain).
    void Drain();
    size_t Pending() const {
        std::lock_guard lock(mutex_);
        return jobs_.size();
    }

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> jobs_;
};

}  // namespace engine
