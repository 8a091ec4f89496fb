/*
 * Keeps delayed and repeating component calls in one list and fires those that have come due, once
 * per pass each. Scheduling stamps an entry with its due time, frame and sequence; RunDue picks,
 * sorts and runs entries. Cancelling during a pass only marks an entry, and the sweep at its end
 * erases it.
 */
#include "engine/core/InvokeScheduler.h"

#include <algorithm>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GuardedCall.h"

namespace engine {
namespace {
// Absorbs rounding in the summed clock: a call due at 0.3 fires at 0.29999999 instead of a frame
// later.
constexpr double kTimeTolerance = 1e-7;
}

std::string MethodName(const Component& owner, const MethodKey& key) {
    // Compares only as many bytes as the operation's own key holds; the first match wins.
    for (const OperationInfo& op : owner.GetType().operations) {
        if (op.memberKey.size() <= key.bytes.size() &&
            std::memcmp(op.memberKey.data(), key.bytes.data(), op.memberKey.size()) == 0)
            return op.name;
    }
    return "?";
}

void InvokeScheduler::Schedule(Component& owner, const MethodKey& key, std::function<void(Component&)> call,
                               float delay, float rate) {
    const Clock& clock = engine_.GetClock();
    auto e = std::make_unique<Entry>();
    e->owner = Ref<Component>(&owner);
    e->key = key;
    e->call = std::move(call);
    // A negative delay counts as zero.
    e->due = clock.time + std::max(0.0f, delay);
    e->rate = rate;
    e->sequence = nextSequence_++;
    // RunDue needs a later frame than this, so a call scheduled from inside a callback cannot fire
    // in the same frame.
    e->frame = clock.frameCount;
    entries_.push_back(std::move(e));
}

void InvokeScheduler::Cancel(const Component& owner, const MethodKey& key) {
    for (auto& e : entries_)
        if (Owns(*e, owner) && e->key == key) e->cancelled = true;
    if (!running_) std::erase_if(entries_, [](const auto& e) { return e->cancelled; });
}

void InvokeScheduler::CancelAll(const Component& owner) {
    for (auto& e : entries_)
        if (Owns(*e, owner)) e->cancelled = true;
    if (!running_) std::erase_if(entries_, [](const auto& e) { return e->cancelled; });
}

// A one-shot call is marked cancelled before it runs, so it reads as not pending from inside its
// own callback.
bool InvokeScheduler::IsInvoking(const Component& owner, const MethodKey& key) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return !e->cancelled && Owns(*e, owner) && e->key == key; });
}

bool InvokeScheduler::IsInvoking(const Component& owner) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& e) { return !e->cancelled && Owns(*e, owner); });
}

void InvokeScheduler::RunDue() {
    const Clock& clock = engine_.GetClock();
    if (clock.timeScale <= 0.0f || entries_.empty()) return;
    std::vector<Entry*> due;
    for (auto& e : entries_)
        if (!e->cancelled && clock.frameCount > e->frame && clock.time + kTimeTolerance >= e->due)
            due.push_back(e.get());
    std::sort(due.begin(), due.end(), [](const Entry* a, const Entry* b) {
        return a->due != b->due ? a->due < b->due : a->sequence < b->sequence;
    });
    // Calls may cancel or schedule others; entries are only removed after the pass, so the pointers stay valid.
    running_ = true;
    for (Entry* e : due) {
        if (e->cancelled) continue;
        Component* owner = e->owner.Get();
        if (!owner || owner->IsDestroying()) {
            e->cancelled = true;
            continue;
        }
        // The entry is updated before the call, so a callback that cancels itself has the last
        // word.
        if (e->rate > 0.0f) {
            // Steps from the due time, not from now: due 1.0 at rate 0.5, run at 1.3, gives 1.5,
            // so lateness does not add up.
            e->due += e->rate;
            e->frame = clock.frameCount;
        } else {
            e->cancelled = true;
        }
        GuardedCall(
            owner, [&] { return "delayed call " + MethodName(*owner, e->key); }, [&] { e->call(*owner); });
    }
    running_ = false;
    std::erase_if(entries_, [](const auto& e) { return e->cancelled; });
}

}  // namespace engine
