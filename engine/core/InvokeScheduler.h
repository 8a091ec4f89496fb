#pragma once
// Delayed calls by member pointer (Component::Invoke and friends). Scaled time; nothing fires at time scale 0;
// a delay of 0 fires on the next frame; several pending calls of one method coexist. Calls fire in order of due
// time, then of scheduling. They survive the owner's deactivation and are dropped when it is destroyed.
// A call belongs to its owner's handle (slot and generation), not its address: a component made later at the same
// address neither inherits nor cancels the calls of one that is gone.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Engine;

class InvokeScheduler {
public:
    explicit InvokeScheduler(Engine& engine) : engine_(engine) {}

    void Schedule(Component& owner, const MethodKey& key, std::function<void(Component&)> call, float delay,
                  float rate);
    void Cancel(const Component& owner, const MethodKey& key);
    void CancelAll(const Component& owner);
    bool IsInvoking(const Component& owner, const MethodKey& key) const;
    bool IsInvoking(const Component& owner) const;
    size_t PendingCount() const { return entries_.size(); }

    /// Phase 5: runs the calls that are due.
    void RunDue();

private:
    struct Entry {
        Ref<Component> owner;
        MethodKey key;
        std::function<void(Component&)> call;
        double due = 0.0;
        float rate = -1.0f;
        uint64_t sequence = 0;
        uint64_t frame = 0;
        bool cancelled = false;
    };
    static bool Owns(const Entry& entry, const Component& owner) {
        return entry.owner.GetHandle() == owner.GetHandle();
    }

    Engine& engine_;
    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextSequence_ = 1;
    bool running_ = false;  // inside RunDue: cancels only mark entries
};

/// The registered operation name of a member function, or "?" (for log lines).
std::string MethodName(const Component& owner, const MethodKey& key);

}  // namespace engine
