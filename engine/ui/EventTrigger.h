#pragma once
// EventTrigger: pointer events of its object wired to calls in content, plus run-time listeners.
//
//   { "type": "EventTrigger", "triggers": [
//       { "eventID": "PointerDown", "callback": [ { "target": "@/Player:Shooter", "operation": "OnShootButtonBegin" } ]
//       }, { "eventID": "PointerUp",   "callback": [ ... ] } ] }
//
// Each event runs the content calls of every entry with its id (entries in order), then the run-time listeners
// added with On(id).Add(...), which receive the pointer data. Because it handles every pointer event, an object
// with an event trigger is a press, click and drag target of its own (see PointerHandlers.h).

#include <vector>

#include "engine/content/EnumInfo.h"
#include "engine/core/BoundEvent.h"
#include "engine/core/Event.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

enum class EventTriggerType {
    PointerEnter,
    PointerExit,
    PointerDown,
    PointerUp,
    PointerClick,
    Drag,
    BeginDrag,
    EndDrag
};
REFLECT_ENUM(EventTriggerType, PointerEnter, PointerExit, PointerDown, PointerUp, PointerClick, Drag, BeginDrag,
             EndDrag);

struct EventTriggerEntry {
    SOAK_RECORD(EventTriggerEntry)
    EventTriggerType eventID = EventTriggerType::PointerClick;
    BoundEvent callback;
};

class EventTrigger final : public Component,
                           public IPointerEnterHandler,
                           public IPointerExitHandler,
                           public IPointerDownHandler,
                           public IPointerUpHandler,
                           public IPointerClickHandler,
                           public IBeginDragHandler,
                           public IDragHandler,
                           public IEndDragHandler {
    SOAK_COMPONENT(EventTrigger)
public:
    std::vector<EventTriggerEntry> triggers;

    /// The run-time listeners of one kind of event.
    Event<const PointerEventData&>& On(EventTriggerType id) { return listeners_[static_cast<int>(id)]; }
    /// Adds a content-style call list for `id` (an entry at the end).
    BoundEvent& AddEntry(EventTriggerType id);

    void OnPointerEnter(PointerEventData& eventData) override { Fire(EventTriggerType::PointerEnter, eventData); }
    void OnPointerExit(PointerEventData& eventData) override { Fire(EventTriggerType::PointerExit, eventData); }
    void OnPointerDown(PointerEventData& eventData) override { Fire(EventTriggerType::PointerDown, eventData); }
    void OnPointerUp(PointerEventData& eventData) override { Fire(EventTriggerType::PointerUp, eventData); }
    void OnPointerClick(PointerEventData& eventData) override { Fire(EventTriggerType::PointerClick, eventData); }
    void OnBeginDrag(PointerEventData& eventData) override { Fire(EventTriggerType::BeginDrag, eventData); }
    void OnDrag(PointerEventData& eventData) override { Fire(EventTriggerType::Drag, eventData); }
    void OnEndDrag(PointerEventData& eventData) override { Fire(EventTriggerType::EndDrag, eventData); }

private:
    void Fire(EventTriggerType id, const PointerEventData& eventData);

    Event<const PointerEventData&> listeners_[8];
};

}  // namespace engine
