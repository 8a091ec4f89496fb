#pragma once
// Runs the component lifecycle (see Component.h for the order): batch activation, enable/disable, the start queue,
// the per-phase update passes, and deferred destruction. Components are kept in creation order, and so is each
// phase's list of the components whose type has that phase's hook; a phase walks only its own list, so the order is
// deterministic, a loaded scene runs in file order, and components without the hook cost the phase nothing.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/VectorPool.h"

namespace engine {

class Component;
class Engine;
class SceneObject;
class Scene;

class LifecycleRunner {
public:
    explicit LifecycleRunner(Engine& engine) : engine_(engine) {}

    void Register(Component& component);
    void Unregister(Component& component);

    /// `objects` just became active in the hierarchy (or live): wakes all of their components, then enables the
    /// enabled ones, each batch in the given order.
    void ActivateBatch(const std::vector<SceneObject*>& objects);
    /// `objects` just became inactive in the hierarchy: OnDisable for their enabled components, then their routines
    /// stop.
    void DeactivateBatch(const std::vector<SceneObject*>& objects);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);

    void RunStarts();
    void RunPhysicsStep();
    void RunUpdate();
    void RunLateUpdate();

    /// Schedules a destroy at scaled time `atTime` (now: the end of this frame).
    void QueueDestroy(EngineObject& target, double atTime);
    /// Applies the destroys that are due (repeats while callbacks queue more for now).
    void ProcessDestroys();
    /// Destroys every root of `scene` now (scene unload): OnDisable for all, then OnDestroy for all.
    void DestroySceneObjects(Scene& scene);
    /// Drops the holes that destroyed components left in the order lists, once they are a fair share of them.
    void Compact();

    size_t ComponentCount() const { return components_.size() - holes_; }

    /// Reused lists of objects for the activation walks (objects that became active or inactive).
    VectorPool<SceneObject*>& ObjectLists() { return objectLists_; }

private:
    /// One list per frame hook (physics step, update, late update), indexed by the hook's bit position.
    static constexpr size_t kPhaseCount = 3;

    void QueueStart(Component& component);
    /// Records whether `component` now runs in the phases of its hooks (started and enabled, see RunPhase).
    void SetRunnable(const Component& component, bool runnable);
    /// The first index from `from` on of `phase`'s list whose runnable bit is set; `end` when none is before it.
    size_t NextRunnable(size_t phase, size_t from, size_t end) const;
    /// Recomputes every runnable bit of `phase` from its list (after the list was compacted).
    void RebuildRunnable(size_t phase);
    /// Calls `callback` on every started, enabled component of `phase`'s list, in creation order. Components that
    /// join during the pass wait for the next one.
    template <class Callback>
    void RunPhase(size_t phase, const char* what, Callback callback);
    void CallEnable(Component& component);
    void CallDisable(Component& component);
    /// Marks `objects` as being destroyed and runs OnDisable for all, then OnDestroy for all; stops their work.
    void RunDestroyCallbacks(const std::vector<SceneObject*>& objects);
    void DestroyObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& component);

    struct PendingDestroy {
        Ref<EngineObject> target;
        double atTime;
    };

    Engine& engine_;
    /// A component in an order list, with its creation sequence: the lists are sorted by it, so a component is
    /// found by binary search when it goes (many bullets die in every frame).
    struct Entry {
        uint64_t sequence;
        Component* component;  // null once removed, until the list is compacted
    };
    std::vector<Entry> components_;           // creation order
    std::vector<Entry> phases_[kPhaseCount];  // the same, per frame hook, for types that have it
    /// One bit per entry of the phase list: set while its component is started and enabled. A phase skips a word of
    /// 64 idle components (hidden menus, pooled objects) at once instead of visiting each.
    std::vector<uint64_t> runnable_[kPhaseCount];
    size_t holes_ = 0;
    std::vector<Ref<Component>> startQueue_;
    std::vector<PendingDestroy> pendingDestroys_;
    /// No queued destroy is due before this time (infinity when none is queued): most frames skip the scan.
    double nextDestroyAt_ = std::numeric_limits<double>::infinity();
    VectorPool<Ref<Component>> batches_;
    VectorPool<SceneObject*> objectLists_;
};

}  // namespace engine
