/*
 * Forwards a component's requests to the services of its engine, reached through the object that
 * owns it. The component itself keeps flags and a pointer to that object; routines and delayed
 * calls live in the schedulers, which receive the component as the owner. Most methods dereference
 * object_ and so need a component that has joined an object, while SetEnabled and
 * IsActiveAndEnabled also work before that.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "engine/core/BoundEvent.h"
#include "engine/core/Engine.h"
#include "engine/core/InvokeScheduler.h"
#include "engine/core/LifecycleRunner.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"

namespace engine {

Component::Component() = default;

Component::~Component() {
    // object_ is tested first because GetEngine dereferences it.
    if (object_ && sequence_ != 0) GetEngine().Lifecycle().Unregister(*this);
}

Engine& Component::GetEngine() const {
    return object_->GetEngine();
}

Transform& Component::GetTransform() const {
    return object_->GetTransform();
}

Ref<SceneObject> Component::ObjectRef() const {
    return Ref<SceneObject>(object_);
}

const TypeInfo& Component::GetType() const {
    // Components without reflection (test helpers) get a name from the compiler.
    static std::map<std::type_index, std::unique_ptr<TypeInfo>> unreflected;
    // typeid(*this) yields the most derived class, so each concrete class gets its own entry.
    // Entries are not removed, which keeps returned references valid.
    auto& slot = unreflected[std::type_index(typeid(*this))];
    if (!slot) {
        slot = std::make_unique<TypeInfo>();
        int status = 0;
        char* name = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
        slot->name = status == 0 && name ? name : typeid(*this).name();
        std::free(name);
        // Keeps what follows the last "::", so "game::Door" becomes "Door".
        if (auto pos = slot->name.rfind("::"); pos != std::string::npos) slot->name = slot->name.substr(pos + 2);
    }
    return *slot;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On an object that is not live only the flag changes, and no callback runs.
    if (!object_ || !object_->live_) return;
    LifecycleRunner& lifecycle = GetEngine().Lifecycle();
    if (enabled)
        lifecycle.EnableComponent(*this);
    else
        lifecycle.DisableComponent(*this);
}

bool Component::IsActiveAndEnabled() const {
    // Tests enableCalled_ rather than enabled_, so a component whose flag is on but whose enabling
    // has not happened yet answers false.
    return enableCalled_ && object_ && object_->ActiveInHierarchy();
}

void Component::KeepAcrossSceneLoads() {
    object_->KeepAcrossSceneLoads();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetEngine().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    GetEngine().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
    GetEngine().Routines().StopAll(*this);
}

void Component::ScheduleInvoke(const MethodKey& key, std::function<void(Component&)> call, float delay, float rate) {
    // Delayed calls die with their component, so a request made during its destruction is silently
    // dropped.
    if (destroying_) return;
    GetEngine().Invokes().Schedule(*this, key, std::move(call), delay, rate);
}

void Component::CancelInvoke(const MethodKey& key) {
    GetEngine().Invokes().Cancel(*this, key);
}

void Component::CancelInvoke() {
    GetEngine().Invokes().CancelAll(*this);
}

bool Component::IsInvoking(const MethodKey& key) const {
    return GetEngine().Invokes().IsInvoking(*this, key);
}

bool Component::IsInvoking() const {
    return GetEngine().Invokes().IsInvoking(*this);
}

bool Component::CallOperation(std::string_view name, const OperationArg& arg) {
    // The engine:: qualifier is required: a plain CallOperation would resolve to this member and
    // hide the free function.
    return engine::CallOperation(*this, name, arg);
}

}  // namespace engine
