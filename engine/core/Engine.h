#pragma once
// Engine: owns the scenes, the clock, the schedulers and the services, and runs the frame.
//
// The frame (Step), stated here once and pinned by tests/engine/frame/FrameOrderTest.cpp:
//  1. drain the main-thread queue (SDK callbacks posted from other threads); modules' frame begin (input)
//  2. start the components due to start (OnStart)
//  3. physics: the frame's scaled delta goes into an accumulator; per fixed step: OnPhysicsStep, the modules' fixed
//     step (world step, then trigger and collision callbacks, delivered after the step), routines waiting for the
//     physics step
//  4. OnUpdate of every enabled component of active objects (also at time scale 0)
//  5. routines that are due, then delayed calls that are due
//  6. modules' animate phase: tweens, then animators (state advance, animation events, root motion, IK)
//  7. OnLateUpdate
//  8. end-of-frame routines; deferred destroys; pending scene loads take effect; modules' frame end; the store
//     commits if it changed
// Within a phase components run in creation order (scene file order for a loaded scene). Component.h has the
// lifecycle (when a component wakes, enables, starts, disables and is destroyed); Routine.h the routine timing.
//
// Frame time: the scaled delta is the real delta times the time scale, capped at Clock::maximumDeltaTime (the cap
// applies after the scale). Physics runs whole fixed steps of Time::FixedDeltaTime() (settable, also from inside a
// step, where it applies from the next one; at least Clock::kMinFixedDeltaTime) out of the accumulator, at most
// Clock::kMaxFixedStepsPerFrame in one frame: what a frame owes beyond them is dropped.
//
// One engine is current at a time: the newest alive (engines may be destroyed in any order). Only the static facades
// (Time, Scenes, Prefs, Random, the free Destroy) use it, by design; objects and components reach their own engine
// (SceneObject::GetEngine, Component::GetEngine), so engines side by side each run their own.

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Component.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RandomSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class PrefStore;
class Scene;
class SceneManager;
class AssetRegistry;
class RoutineScheduler;
class InvokeScheduler;
class LifecycleRunner;

/// A service of the engine with hooks into the frame (physics, navigation, animation, tweens, UI input...).
/// Created on first use through Engine::Module<M>(), destroyed after every scene is unloaded.
class EngineModule {
public:
    virtual ~EngineModule() = default;
    /// Lower runs first within each hook.
    virtual int Order() const { return 0; }
    virtual void OnFrameBegin() {}
    virtual void OnFixedStep(float /*fixedDeltaTime*/) {}
    virtual void OnAnimate() {}
    virtual void OnFrameEnd() {}
    /// A scene's objects exist (with their components and fields) but have not woken yet.
    virtual void OnSceneBuilt(Scene& /*scene*/) {}
    /// A scene's objects have been destroyed.
    virtual void OnSceneUnloaded(Scene& /*scene*/) {}
};

struct EngineOptions {
    std::filesystem::path contentDir;  ///< root of content/ (scenes/, templates/, assets/)
    std::filesystem::path dataDir;     ///< prefs.db and other player files; empty: nothing is written
    uint64_t seed = 0x5eed;
    bool inMemoryStore = false;  ///< a store that lives in memory only (tests)
};

class Engine {
public:
    explicit Engine(EngineOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The newest engine alive (asserts there is one) / or null. For the static facades; see the top.
    static Engine& Current();
    static Engine* CurrentOrNull();

    // --- Frame ---
    /// Runs one frame of `realDeltaSeconds`.
    void Step(double realDeltaSeconds);
    /// Runs frames of `step` until `seconds` of real time have passed (at least one frame).
    void Advance(double seconds, double step = 1.0 / 60.0);
    void StepFrames(int frames, double step = 1.0 / 60.0);
    /// Clean shutdown: every scene unloaded (OnDisable/OnDestroy run), the store committed. Idempotent.
    void Shutdown();
    Clock& GetClock() { return clock_; }
    const EngineOptions& Options() const { return options_; }

    // --- Services ---
    ComponentRegistry& Registry() { return registry_; }
    PrefStore& Store() { return *store_; }
    /// Replaces the store (tests reopen a store to simulate a new run).
    void SetStore(std::unique_ptr<PrefStore> store);
    RandomSource& Random() { return random_; }
    MainThreadQueue& MainThread() { return mainThread_; }
    SceneManager& Scenes() { return *scenes_; }
    AssetRegistry& Assets() { return *assets_; }
    RoutineScheduler& Routines() { return *routines_; }
    InvokeScheduler& Invokes() { return *invokes_; }

    template <class M>
    M& Module() {
        const std::size_t slot = ModuleSlot<M>();
        if (slot < moduleSlots_.size() && moduleSlots_[slot]) return static_cast<M&>(*moduleSlots_[slot]);
        auto it = modules_.find(std::type_index(typeid(M)));
        if (it != modules_.end()) {
            CacheModule(slot, it->second.get());
            return static_cast<M&>(*it->second);
        }
        auto module = std::make_unique<M>(*this);
        M& ref = *module;
        AddModule(std::type_index(typeid(M)), std::move(module));
        CacheModule(slot, &ref);
        return ref;
    }
    template <class M>
    M* FindModule() const {
        const std::size_t slot = ModuleSlot<M>();
        if (slot < moduleSlots_.size() && moduleSlots_[slot]) return static_cast<M*>(moduleSlots_[slot]);
        auto it = modules_.find(std::type_index(typeid(M)));
        return it == modules_.end() ? nullptr : static_cast<M*>(it->second.get());
    }
    const std::vector<EngineModule*>& Modules() const { return moduleOrder_; }

    // --- Objects ---
    /// A new empty object, live at once: a root of the active scene, or a child of `parent`.
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    /// A new object that belongs to no scene yet (content building); give it to Adopt.
    std::unique_ptr<SceneObject> NewDetachedObject(std::string name);
    /// Places a detached subtree under `parent` (or as a root of `scene`) and, when `activate`, runs its batch
    /// (wake all, then enable all) inside the call.
    SceneObject& Adopt(std::unique_ptr<SceneObject> root, Scene& scene, SceneObject* parent, bool activate = true);
    /// Makes adopted subtrees live as one batch: every wake of all of them, then every enable.
    void GoLive(const std::vector<SceneObject*>& roots);
    void GoLive(std::span<SceneObject* const> roots);
    /// Destroys an object (with its children) or a component at the end of the frame, or after `delaySeconds`
    /// of scaled time. Destroying the Transform is refused (destroy the object).
    void Destroy(EngineObject* target, float delaySeconds = 0.0f);

    // --- Finds (loaded scenes, persistent scene included) ---
    /// An active object by name, or by path "/Root/Child" (a path may reach inactive objects when asked).
    SceneObject* Find(std::string_view nameOrPath, bool includeInactive = false) const;
    SceneObject* FindWithTag(std::string_view tag) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        VisitObjects(includeInactive, [&](SceneObject& o) {
            if (!found) found = o.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitObjects(includeInactive, [&](SceneObject& o) {
            for (T* t : o.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    /// Visits every object of the loaded scenes depth first; the visitor returns false to stop.
    void VisitObjects(bool includeInactive, const std::function<bool(SceneObject&)>& visitor) const;

    // Internal hooks used by SceneObject/Component/SceneManager.
    LifecycleRunner& Lifecycle() { return *lifecycle_; }
    uint64_t NextComponentSequence() { return ++componentSequence_; }

private:
    /// A small number per module type, the same for every engine, so that finding a module is an index (modules are
    /// asked for on hot paths: every physics query, every time read).
    static std::size_t NextModuleSlot();
    template <class M>
    static std::size_t ModuleSlot() {
        static const std::size_t slot = NextModuleSlot();
        return slot;
    }
    void CacheModule(std::size_t slot, EngineModule* module);
    void AddModule(std::type_index type, std::unique_ptr<EngineModule> module);
    /// Calls `hook` on each module in order, over the list as it was: a hook may add modules, which replaces the
    /// shared list rather than changing it, so a frame copies no list.
    template <class Hook>
    void ForEachModule(Hook hook);
    void RunFixedSteps();
    void ProcessEndOfFrame();

    EngineOptions options_;
    Clock clock_;
    ComponentRegistry registry_;
    std::unique_ptr<PrefStore> store_;
    RandomSource random_;
    MainThreadQueue mainThread_;
    std::unique_ptr<LifecycleRunner> lifecycle_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<InvokeScheduler> invokes_;
    std::unique_ptr<AssetRegistry> assets_;
    std::unique_ptr<SceneManager> scenes_;
    std::unordered_map<std::type_index, std::unique_ptr<EngineModule>> modules_;
    std::vector<EngineModule*> moduleSlots_;  // modules_ by ModuleSlot, filled as they are asked for
    std::vector<EngineModule*> moduleOrder_;
    std::shared_ptr<const std::vector<EngineModule*>> moduleSnapshot_;  // moduleOrder_, replaced on each add
    uint64_t componentSequence_ = 0;
    bool shutDown_ = false;
};

// Free functions for game code, over the current engine (a facade: see the top).
void Destroy(EngineObject* target, float delaySeconds = 0.0f);
inline void Destroy(EngineObject& target, float delaySeconds = 0.0f) {
    Destroy(&target, delaySeconds);
}

}  // namespace engine
