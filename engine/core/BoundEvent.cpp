/*
 * An event runs its bound calls in order, then its code listeners, working on copies of both
 * lists. Each bound call goes through CallOperation, which handles scene objects with a fixed set
 * of operations and looks up a component's operations by name in its type. Failures are logged and
 * do not stop the calls that follow.
 */
#include "engine/core/BoundEvent.h"

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GuardedCall.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {
namespace {

// SetActive accepts a bool and no other argument type, while Destroy ignores its argument.
bool CallOnObject(SceneObject& object, std::string_view operation, const OperationArg& argument) {
    if (operation == "SetActive") {
        if (const bool* on = std::get_if<bool>(&argument)) {
            object.SetActive(*on);
            return true;
        }
        Log::Error("SetActive on {} needs a true/false argument", object.Path());
        return false;
    }
    if (operation == "Destroy") {
        object.GetEngine().Destroy(&object);
        return true;
    }
    Log::Error("Unknown operation \"{}\" on object {}", operation, object.Path());
    return false;
}

}  // namespace

bool CallOperation(EngineObject& target, std::string_view operation, const OperationArg& argument) {
    if (auto* object = dynamic_cast<SceneObject*>(&target)) return CallOnObject(*object, operation, argument);
    auto* component = dynamic_cast<Component*>(&target);
    // A target that is neither an object nor a component gives false without a log line.
    if (!component) return false;
    const OperationInfo* op = component->GetType().FindOperation(operation);
    if (!op) {
        Log::Error("Unknown operation \"{}\" on {} of {}", operation, component->TypeName(),
                   component->Object().Path());
        return false;
    }
    // Starts true so that a call which ends before assigning it is not also reported as a bad
    // argument; CallOperation then still returns true.
    bool taken = true;
    GuardedCall(component, operation, [&] { taken = op->invoke(component, argument); });
    if (!taken) {
        Log::Error("Operation {}.{} on {} got an argument it cannot take", component->TypeName(), operation,
                   component->Object().Path());
        return false;
    }
    return true;
}

// Duplicates are kept: a listener added twice runs twice.
void BoundEvent::AddListener(const void* owner, std::function<void()> listener) {
    listeners_.emplace_back(owner, std::move(listener));
}

// Removes every listener added with this owner pointer, which is compared by address and not
// dereferenced.
void BoundEvent::RemoveListeners(const void* owner) {
    std::erase_if(listeners_, [owner](const auto& l) { return l.first == owner; });
}

void BoundEvent::Invoke(const OperationArg& dynamicArgument) const {
    // Copies: a call may change this event (a button that rewires itself) or destroy its owner.
    const std::vector<BoundCall> callsNow = calls;
    // A listener removed during this Invoke still runs in it, and one added waits for the next.
    const auto listenersNow = listeners_;
    for (const BoundCall& call : callsNow) {
        // Looked up just before its call, since an earlier call in the list may have destroyed the
        // target.
        EngineObject* target = call.target.Get();
        if (!target) {
            Log::Warning("Bound call \"{}\" skipped: its target is gone", call.operation);
            continue;
        }
        CallOperation(*target, call.operation, call.dynamicArgument ? dynamicArgument : call.argument);
    }
    for (const auto& [owner, listener] : listenersNow) GuardedCall(nullptr, "bound event listener", listener);
}

}  // namespace engine
