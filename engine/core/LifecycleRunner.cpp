#include "engine/core/LifecycleRunner.h"

#include <algorithm>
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

/// Nulls the entry of `component` (found by its sequence: the list is sorted by it); true when it was there.
template <class Entry>
bool NullOut(std::vector<Entry>& list, const Component& component, uint64_t sequence) {
    auto it =
        std::lower_bound(list.begin(), list.end(), sequence, [](const Entry& e, uint64_t s) { return e.sequence < s; });
    if (it == list.end() || it->component != &component) return false;
    it->component = nullptr;
    return true;
}

}  // namespace

void LifecycleRunner::Register(Component& component) {
    component.sequence_ = engine_.NextComponentSequence();
    component.frameHooks_ = component.FrameHooks();
    components_.push_back({component.sequence_, &component});
    // Sequences only grow, so appending keeps every phase list in creation order.
    for (size_t phase = 0; phase < kPhaseCount; ++phase)
        if (component.frameHooks_ & (1u << phase)) phases_[phase].push_back({component.sequence_, &component});
}

void LifecycleRunner::Unregister(Component& component) {
    if (!NullOut(components_, component, component.sequence_)) return;
    ++holes_;
    for (size_t phase = 0; phase < kPhaseCount; ++phase)
        if (component.frameHooks_ & (1u << phase)) NullOut(phases_[phase], component, component.sequence_);
}

void LifecycleRunner::Compact() {
    if (holes_ == 0) return;
    auto removed = [](const Entry& e) { return e.component == nullptr; };
    std::erase_if(components_, removed);
    for (auto& list : phases_) std::erase_if(list, removed);
    holes_ = 0;
}

void LifecycleRunner::ActivateBatch(const std::vector<SceneObject*>& objects) {
    std::vector<Ref<Component>> batch;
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
}

void LifecycleRunner::DeactivateBatch(const std::vector<SceneObject*>& objects) {
    std::vector<Ref<Component>> batch;
    for (SceneObject* o : objects)
        for (const auto& c : o->components_)
            if (!IsTransform(*c)) batch.emplace_back(c.get());
    for (const Ref<Component>& ref : batch)
        if (Component* c = ref.Get(); c && c->enableCalled_) CallDisable(*c);
    for (const Ref<Component>& ref : batch)
        if (Component* c = ref.Get(); c && !c->object_->activeInHierarchy_) engine_.Routines().StopAll(*c);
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
    QueueStart(c);
    GuardedCall(&c, "OnEnable", [&c] { c.OnEnable(); });
}

void LifecycleRunner::CallDisable(Component& c) {
    c.enableCalled_ = false;
    GuardedCall(&c, "OnDisable", [&c] { c.OnDisable(); });
}

void LifecycleRunner::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.emplace_back(&c);
}

void LifecycleRunner::RunStarts() {
    std::vector<Ref<Component>> due;
    due.swap(startQueue_);
    for (const Ref<Component>& ref : due) {
        Component* c = ref.Get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || !c->enableCalled_) continue;  // re-queued when it is enabled again
        c->started_ = true;
        GuardedCall(c, "OnStart", [c] { c->OnStart(); });
    }
}

template <class Callback>
void LifecycleRunner::RunPhase(size_t phase, const char* what, Callback callback) {
    const std::vector<Entry>& list = phases_[phase];
    for (size_t i = 0, n = list.size(); i < n; ++i) {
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
}

void LifecycleRunner::ProcessDestroys() {
    const double now = engine_.GetClock().time;
    // Destroy callbacks may queue more destroys; those that are due now run in the same pass.
    for (int guard = 0; guard < 64; ++guard) {
        std::vector<Ref<EngineObject>> due;
        std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) {
            if (!p.target) return true;
            if (p.atTime > now + 1e-9) return false;
            due.push_back(p.target);
            return true;
        });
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
    std::vector<Ref<Component>> comps;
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
}

void LifecycleRunner::DestroyObjectNow(SceneObject& object) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    RunDestroyCallbacks(subtree);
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
