#include "engine/ui/EventTrigger.h"

#include "engine/content/Reflect.h"

namespace engine {

REFLECT_RECORD(EventTriggerEntry, FIELDS(eventID, callback));
REFLECT_COMPONENT(EventTrigger, FIELDS(triggers));

BoundEvent& EventTrigger::AddEntry(EventTriggerType id) {
    triggers.push_back(EventTriggerEntry{id, {}});
    return triggers.back().callback;
}

void EventTrigger::Fire(EventTriggerType id, const PointerEventData& eventData) {
    const Ref<EventTrigger> self(this);
    // A call may destroy or change this trigger: walk by index over the entries present now.
    const size_t count = triggers.size();
    for (size_t i = 0; i < count && self && i < triggers.size(); ++i) {
        if (triggers[i].eventID != id) continue;
        const BoundEvent callback = triggers[i].callback;
        callback.Invoke();
    }
    if (self) listeners_[static_cast<int>(id)].Raise(eventData);
}

}  // namespace engine
