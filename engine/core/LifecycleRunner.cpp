#include "engine/core/LifecycleRunner.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Depth-first list of `root` and its descendants.
void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (const auto& child : root.Children()) CollectSubtree(*child, out);
}

// Transform is final: its exact type answers without a cast's search of the class tree (every spawn and destroy
// asks for each component).
static_assert(std::is_final_v<Transform>);
bool IsTransform(const Component& c) {
    return typeid(c) == typeid(Transform);
}

/// The index of the entry of `component` (found by its sequence: the list is sorted by it), or the list's size.
template <class Entry>
size_t IndexOf(const std::vector<Entry>& list, const Component& component, uint64_t sequence) {
    auto it =
        std::lower_bound(list.begin(), list.end(), sequence, [](const Entry& e, uint64_t s) { return e.sequence < s; });
    if (it == list.end() || it->component != &component) return list.size();
    return static_cast<size_t>(it - list.begin());
}

/// Nulls the entry of `component`; true when it was there.
template <class Entry>
bool NullOut(std::vector<Entry>& list, const Component& component, uint64_t sequence) {
    const size_t index = IndexOf(list, component, sequence);
    if (index == list.size()) return false;
    list[index].component = nullptr;
    return true;
}

constexpr size_t kBitsPerWord = 64;
/// The order lists are compacted once at least 1 / kCompactShare of their entries are holes.
constexpr size_t kCompactShare = 4;

void SetBit(std::vector<uint64_t>& bits, size_t index, bool on) {
    const uint64_t mask = uint64_t{1} << (index % kBitsPerWord);
    if (on)
        bits[index / kBitsPerWord] |= mask;
    else
        bits[index / kBitsPerWord] &= ~mask;
}

}  // namespace

void LifecycleRunner::Register(Component& component) {
    component.sequence_ = engine_.NextComponentSequence();
    component.frameHooks_ = component.FrameHooks();
    components_.push_back({component.sequence_, &component});
    // Sequences only grow, so appending keeps every phase list in creation order.
    for (size_t phase = 0; phase < kPhaseCount; ++phase) {
        if (!(component.frameHooks_ & (1u << phase))) continue;
        std::vector<Entry>& list = phases_[phase];
        list.push_back({component.sequence_, &component});
        if (runnable_[phase].size() * kBitsPerWord < list.size()) runnable_[phase].push_back(0);
        // A new component has not started yet, so its bit stays clear.
    }
}

void LifecycleRunner::Unregister(Component& component) {
    if (!NullOut(components_, component, component.sequence_)) return;
    ++holes_;
    for (size_t phase = 0; phase < kPhaseCount; ++phase) {
        if (!(component.frameHooks_ & (1u << phase))) continue;
        std::vector<Entry>& list = phases_[phase];
        const size_t index = IndexOf(list, component, component.sequence_);
        if (index == list.size()) continue;
        list[index].component = nullptr;
        SetBit(runnable_[phase], index, false);
    }
}

void LifecycleRunner::SetRunnable(const Component& component, bool runnable) {
    if (component.sequence_ == 0) return;  // not registered
    for (size_t phase = 0; phase < kPhaseCount; ++phase) {
        if (!(component.frameHooks_ & (1u << phase))) continue;
        const std::vector<Entry>& list = phases_[phase];
        const size_t index = IndexOf(list, component, component.sequence_);
        if (index != list.size()) SetBit(runnable_[phase], index, runnable);
    }
}

size_t LifecycleRunner::NextRunnable(size_t phase, size_t from, size_t end) const {
    const std::vector<uint64_t>& bits = runnable_[phase];
    if (from >= end) return end;
    size_t word = from / kBitsPerWord;
    uint64_t w = bits[word] & (~uint64_t{0} << (from % kBitsPerWord));
    while (w == 0) {
        if (++word * kBitsPerWord >= end) return end;
        w = bits[word];
    }
    return std::min(end, word * kBitsPerWord + static_cast<size_t>(std::countr_zero(w)));
}

void LifecycleRunner::RebuildRunnable(size_t phase) {
    const std::vector<Entry>& list = phases_[phase];
    std::vector<uint64_t>& bits = runnable_[phase];
    bits.assign((list.size() + kBitsPerWord - 1) / kBitsPerWord, 0);
    for (size_t i = 0; i < list.size(); ++i) {
        const Component* c = list[i].component;
        if (c && c->started_ && c->enableCalled_) SetBit(bits, i, true);
    }
}

void LifecycleRunner::Compact() {
    // A hole costs the phases nothing (its runnable bit is clear), so the lists are only rewritten once holes are a
    // quarter of them: a frame that destroys a bullet or two does not copy every list.
    if (holes_ == 0 || holes_ * kCompactShare < components_.size()) return;
    auto removed = [](const Entry& e) { return e.component == nullptr; };
    std::erase_if(components_, removed);
    for (size_t phase = 0; phase < kPhaseCount; ++phase) {
        std::erase_if(phases_[phase], removed);
        RebuildRunnable(phase);
    }
    holes_ = 0;
}

void LifecycleRunner::ActivateBatch(const std::vector<SceneObject*>& objects) {
    std::vector<Ref<Component>> batch = batches_.Take();
    for (SceneObject* o : objects)
        for (const auto& c : o->components_)
            if (!IsTransform(*c)) batch.emplace_back(c.get());

    for (const Ref<Component>& ref : batch) {
        Component* c = ref.Get();
        if (!c || c->woken_ || c->destroying_ || !c->object_->activeInHierarchy_) continue;
        c->woken_ = true;
        GuardedCall(c, "OnWake", [c] { c->OnWake(); });
    }
    for (const Ref<Component>& ref : batch) {
        Component* c = ref.Get();
        if (!c || !c->woken_ || !c->enabled_ || c->enableCalled_ || c->destroying_) continue;
        if (!c->object_->activeInHierarchy_) continue;
        CallEnable(*c);
    }
    batches_.Give(std::move(batch));
}

void LifecycleRunner::DeactivateBatch(const std::vector<SceneObject*>& objects) {
    std::vector<Ref<Component>> batch = batches_.Take();
    for (SceneObject* o : objects)
        for (const auto& c : o->components_)
            if (!IsTransform(*c)) batch.emplace_back(c.get());
    for (const Ref<Component>& ref : batch)
        if (Component* c = ref.Get(); c && c->enableCalled_) CallDisable(*c);
    for (const Ref<Component>& ref : batch)
        if (Component* c = ref.Get(); c && !c->object_->activeInHierarchy_) engine_.Routines().StopAll(*c);
    batches_.Give(std::move(batch));
}

void LifecycleRunner::EnableComponent(Component& c) {
    if (c.destroying_ || !c.object_->activeInHierarchy_ || c.enableCalled_) return;
    if (!c.woken_) {
        c.woken_ = true;
        GuardedCall(&c, "OnWake", [&c] { c.OnWake(); });
        if (!c.enabled_ || !c.object_->activeInHierarchy_) return;
    }
    CallEnable(c);
}

void LifecycleRunner::DisableComponent(Component& c) {
    if (c.enableCalled_) CallDisable(c);
}

void LifecycleRunner::CallEnable(Component& c) {
    c.enableCalled_ = true;
    if (c.started_) SetRunnable(c, true);
    QueueStart(c);
    GuardedCall(&c, "OnEnable", [&c] { c.OnEnable(); });
}

void LifecycleRunner::CallDisable(Component& c) {
    c.enableCalled_ = false;
    SetRunnable(c, false);
    GuardedCall(&c, "OnDisable", [&c] { c.OnDisable(); });
}

void LifecycleRunner::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.emplace_back(&c);
}

void LifecycleRunner::RunStarts() {
    std::vector<Ref<Component>> due = batches_.Take();
    due.swap(startQueue_);
    for (const Ref<Component>& ref : due) {
        Component* c = ref.Get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->enableCalled_) continue;  // re-queued when it is enabled again
        c->started_ = true;
        SetRunnable(*c, true);
        GuardedCall(c, "OnStart", [c] { c->OnStart(); });
    }
    batches_.Give(std::move(due));
}

template <class Callback>
void LifecycleRunner::RunPhase(size_t phase, const char* what, Callback callback) {
    // The list and its bits may grow during the pass (never move entries), so both are read afresh after each call:
    // a component enabled by an earlier one in the same pass still runs, exactly as a visit of each entry would.
    const std::vector<Entry>& list = phases_[phase];
    const size_t n = list.size();
    for (size_t i = NextRunnable(phase, 0, n); i < n; i = NextRunnable(phase, i + 1, n)) {
        Component* c = list[i].component;
        if (!c || !c->started_ || !c->enableCalled_) continue;
        GuardedCall(c, what, [c, &callback] { callback(*c); });
    }
}

void LifecycleRunner::RunPhysicsStep() {
    static_assert(Component::kPhysicsStepHook == 1u << 0);
    RunPhase(0, "OnPhysicsStep", [](Component& c) { c.OnPhysicsStep(); });
}

void LifecycleRunner::RunUpdate() {
    static_assert(Component::kUpdateHook == 1u << 1);
    RunPhase(1, "OnUpdate", [](Component& c) { c.OnUpdate(); });
}

void LifecycleRunner::RunLateUpdate() {
    static_assert(Component::kLateUpdateHook == 1u << 2);
    RunPhase(2, "OnLateUpdate", [](Component& c) { c.OnLateUpdate(); });
}

void LifecycleRunner::QueueDestroy(EngineObject& target, double atTime) {
    pendingDestroys_.push_back({Ref<EngineObject>(&target), atTime});
    nextDestroyAt_ = std::min(nextDestroyAt_, atTime);
}

void LifecycleRunner::ProcessDestroys() {
    const double now = engine_.GetClock().time;
    // Destroy callbacks may queue more destroys; those that are due now run in the same pass.
    for (int guard = 0; guard < 64; ++guard) {
        // Nothing is due before the earliest time queued (entries whose target is gone wait for a scan to drop them).
        if (nextDestroyAt_ > now + 1e-9) return;
        std::vector<Ref<EngineObject>> due;
        double next = std::numeric_limits<double>::infinity();
        std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) {
            if (!p.target) return true;
            if (p.atTime > now + 1e-9) {
                next = std::min(next, p.atTime);
                return false;
            }
            due.push_back(p.target);
            return true;
        });
        nextDestroyAt_ = next;
        if (due.empty()) return;
        for (const Ref<EngineObject>& ref : due) {
            EngineObject* target = ref.Get();
            if (!target) continue;
            if (auto* object = dynamic_cast<SceneObject*>(target))
                DestroyObjectNow(*object);
            else if (auto* component = dynamic_cast<Component*>(target))
                DestroyComponentNow(*component);
        }
    }
    Log::Error("Destroy callbacks kept destroying objects for 64 rounds; the rest waits for the next frame");
}

void LifecycleRunner::RunDestroyCallbacks(const std::vector<SceneObject*>& objects) {
    std::vector<Ref<Component>> comps = batches_.Take();
    for (SceneObject* o : objects) {
        o->destroying_ = true;
        for (const auto& c : o->components_) {
            c->destroying_ = true;
            if (!IsTransform(*c)) comps.emplace_back(c.get());
        }
    }
    // Every OnDisable of the batch before any OnDestroy, as for a single component.
    for (const Ref<Component>& ref : comps)
        if (Component* c = ref.Get(); c && c->enableCalled_) CallDisable(*c);
    for (const Ref<Component>& ref : comps)
        if (Component* c = ref.Get(); c && c->woken_) GuardedCall(c, "OnDestroy", [c] { c->OnDestroy(); });
    for (const Ref<Component>& ref : comps) {
        if (Component* c = ref.Get()) {
            engine_.Routines().StopAll(*c);
            engine_.Invokes().CancelAll(*c);
        }
    }
    batches_.Give(std::move(comps));
}

void LifecycleRunner::DestroyObjectNow(SceneObject& object) {
    std::vector<SceneObject*> subtree = objectLists_.Take();
    CollectSubtree(object, subtree);
    RunDestroyCallbacks(subtree);
    objectLists_.Give(std::move(subtree));
    object.DetachFromOwner();  // deletes the subtree; every handle to it reads empty from here on
}

void LifecycleRunner::DestroyComponentNow(Component& c) {
    if (IsTransform(c)) return;
    c.destroying_ = true;
    if (c.enableCalled_) CallDisable(c);
    if (c.woken_) GuardedCall(&c, "OnDestroy", [&c] { c.OnDestroy(); });
    engine_.Routines().StopAll(c);
    engine_.Invokes().CancelAll(c);
    c.object_->RemoveComponent(c);
}

void LifecycleRunner::DestroySceneObjects(Scene& scene) {
    // Destroy callbacks may create objects in the scene being unloaded; they go with it in the next round.
    for (int round = 0; round < 8 && !scene.roots_.empty(); ++round) {
        std::vector<SceneObject*> all;
        for (const auto& root : scene.roots_) CollectSubtree(*root, all);
        RunDestroyCallbacks(all);
        std::erase_if(scene.roots_, [](const std::unique_ptr<SceneObject>& root) { return root->destroying_; });
    }
    scene.roots_.clear();
}

}  // namespace engine
