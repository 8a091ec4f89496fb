#pragma once
// BoundEvent: a list of calls wired in content ({target, operation name, optional argument}) plus listeners added
// at run time. Buttons, event triggers, timelines and animation events invoke them. Calls run in order; a call whose
// target is gone or whose operation is unknown is skipped with a log line, and the rest still run.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace engine {

struct BoundCall {
    /// A component, or a scene object (whose operations are "SetActive" and "Destroy").
    Ref<EngineObject> target;
    std::string operation;
    OperationArg argument;
    /// When true the call receives the argument the event is raised with (a toggle's new value) instead.
    bool dynamicArgument = false;
};

class BoundEvent {
public:
    std::vector<BoundCall> calls;

    void AddListener(const void* owner, std::function<void()> listener);
    void RemoveListeners(const void* owner);
    void RemoveAllListeners() { listeners_.clear(); }
    size_t ListenerCount() const { return listeners_.size(); }

    /// Runs the content calls in order, then the run-time listeners in add order.
    void Invoke(const OperationArg& dynamicArgument = {}) const;

private:
    std::vector<std::pair<const void*, std::function<void()>>> listeners_;
};

/// Calls a named operation on a component or scene object; false (logged) when it cannot.
bool CallOperation(EngineObject& target, std::string_view operation, const OperationArg& argument);

}  // namespace engine
