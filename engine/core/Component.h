#pragma once
// Component: the unit of game behaviour. The engine creates components with their scene or template and calls them.
//
// Lifecycle order, stated here once (pinned by tests/engine/core/LifecycleTest.cpp and
// tests/engine/frame/ChangesDuringAPhaseTest.cpp):
//  - A batch of new objects (a loaded scene, an instantiated template with its children, an object activated for
//    the first time): every component of the batch's objects that are active in the hierarchy wakes (OnWake), even a
//    disabled one; then every enabled one is enabled (OnEnable). All wakes of a batch come before any enable.
//    Instantiate runs its batch inside the call, so the copy is usable at once.
//  - A component created or enabled while the frame runs (in any callback, routine or delayed call) wakes and
//    enables at once, but gets no OnPhysicsStep, OnUpdate or OnLateUpdate before its start.
//  - OnStart runs once per component, at the first start phase (frame phase 2) after it was enabled: the next
//    frame's for one enabled from phase 2 on, the same frame's for one enabled by the main-thread queue or input.
//    It runs just before its first OnPhysicsStep or OnUpdate, only while it is enabled and active; code that
//    configures a fresh copy after Instantiate returns is seen by it.
//  - Activating an object enables its enabled components; deactivating disables them (OnDisable) and stops the
//    routines running on them; their delayed calls survive. Disabling only the component (SetEnabled(false)) calls
//    OnDisable and leaves its routines and delayed calls running.
//  - Destroy is deferred to the end of the frame (or a given scaled delay), so the target still gets the rest of
//    the frame's callbacks: then OnDisable (if enabled), then OnDestroy (if it woke); routines and delayed calls are
//    dropped; handles read empty from then on. Unloading a scene disables and destroys every object of the scene.
//  - An exception escaping a callback aborts that callback only: it is logged as an error and the frame goes on.
//
// The phases of the frame and their order are in Engine.h; routine timing is in Routine.h.

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace engine {

class SceneObject;
class Transform;
class Engine;
class Collider;
struct Collision;

/// Identity of a member function used as a delayed call's key (type + pointer bytes).
struct MethodKey {
    std::type_index type = typeid(void);
    std::array<unsigned char, 16> bytes{};

    template <class T>
    static MethodKey Of(void (T::*method)()) {
        static_assert(sizeof(method) <= 16, "member pointer wider than expected");
        MethodKey key{typeid(T), {}};
        std::memcpy(key.bytes.data(), &method, sizeof(method));
        return key;
    }
    friend bool operator==(const MethodKey&, const MethodKey&) = default;
};

class Component : public EngineObject {
public:
    Component();
    ~Component() override;

    SceneObject& Object() const { return *object_; }
    /// False only for a component not yet added to an object.
    bool HasObject() const { return object_ != nullptr; }
    /// The engine this component's object lives in. Component code reaches the engine through here, never through
    /// Engine::Current(), so that engines side by side each run their own components.
    Engine& GetEngine() const;
    Transform& GetTransform() const;
    Ref<SceneObject> ObjectRef() const;
    /// A handle to this component as its own type.
    template <class T = Component>
    Ref<T> SelfRef() {
        return Ref<T>(static_cast<T*>(this));
    }

    /// The type's reflection (name, fields, operations). Components declared with SOAK_COMPONENT override it.
    virtual const TypeInfo& GetType() const;
    std::string_view TypeName() const { return GetType().name; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled and on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return destroying_; }

    // Shortcuts over the owning object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    void KeepAcrossSceneLoads();

    // Timed routines (see Routine.h). The first segment runs inside StartRoutine.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Delayed calls by member pointer, in scaled time; nothing fires at time scale 0; delay 0 fires next frame;
    // several pending calls of one method may coexist. They survive deactivation and die with the component.
    template <class T>
    void Invoke(void (T::*method)(), float delaySeconds) {
        ScheduleInvoke(MethodKey::Of(method), MakeCall(method), delaySeconds, -1.0f);
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delaySeconds, float rateSeconds) {
        ScheduleInvoke(MethodKey::Of(method), MakeCall(method), delaySeconds, rateSeconds);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        CancelInvoke(MethodKey::Of(method));
    }
    void CancelInvoke();
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return IsInvoking(MethodKey::Of(method));
    }
    bool IsInvoking() const;

    /// Calls an operation registered with the reflection macro by name. False (with a log line) when unknown.
    bool CallOperation(std::string_view name, const OperationArg& arg = {});

    /// The per-frame hooks the frame calls on this component (FrameHook bits). SOAK_COMPONENT narrows it to those the
    /// class overrides, so that the frame passes over, say, every collider in the update phase; other classes get
    /// all three.
    enum FrameHook : unsigned { kPhysicsStepHook = 1, kUpdateHook = 2, kLateUpdateHook = 4, kAllFrameHooks = 7 };
    virtual unsigned FrameHooks() const { return kAllFrameHooks; }

protected:
    // Lifecycle callbacks; see the order above.
    virtual void OnWake() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnPhysicsStep() {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

public:
    // Contact callbacks, delivered after the physics step to every component of the collider's object (and of the
    // rigid body's object when that is another one), disabled components included; inactive objects get none.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    // Animator hooks: root motion after the animator advanced, and the IK pass of each layer with IK on.
    virtual void OnAnimatorMove() {}
    virtual void OnAnimatorIK(int /*layerIndex*/) {}

private:
    friend class SceneObject;
    friend class Engine;
    friend class LifecycleRunner;
    friend class RoutineScheduler;

    template <class T>
    static std::function<void(Component&)> MakeCall(void (T::*method)()) {
        return [method](Component& c) { (static_cast<T&>(c).*method)(); };
    }
    void ScheduleInvoke(const MethodKey& key, std::function<void(Component&)> call, float delay, float rate);
    void CancelInvoke(const MethodKey& key);
    bool IsInvoking(const MethodKey& key) const;

    SceneObject* object_ = nullptr;
    uint64_t sequence_ = 0;                 // creation order: the order of every phase
    unsigned frameHooks_ = kAllFrameHooks;  // FrameHooks(), taken when the component joins its object
    bool enabled_ = true;
    bool woken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroying_ = false;
    /// Routines started on this component that have not finished: stopping them all skips the scan when there are
    /// none (every destroyed or deactivated component asks).
    uint32_t routineCount_ = 0;
};

/// The FrameHook bits of a class, from the types of its hooks' member pointers: a hook the class (or a base between
/// it and Component) overrides is a member of that class rather than of Component. For SOAK_COMPONENT.
template <class PhysicsStep, class Update, class LateUpdate>
constexpr unsigned FrameHooksOf(PhysicsStep, Update, LateUpdate) {
    using Empty = void (Component::*)();
    return (std::is_same_v<PhysicsStep, Empty> ? 0u : Component::kPhysicsStepHook) |
           (std::is_same_v<Update, Empty> ? 0u : Component::kUpdateHook) |
           (std::is_same_v<LateUpdate, Empty> ? 0u : Component::kLateUpdateHook);
}

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
}

}  // namespace engine
