#pragma once
// Pointer event interfaces. A component receives pointer events by also deriving from the interfaces it needs:
//
//   class TouchPanel final : public engine::Component, public engine::IPointerDownHandler,
//                            public engine::IDragHandler, public engine::IPointerUpHandler { ... };
//
// Which object gets an event: the event system takes the widget under the pointer (or the one an injected event
// names) and walks up from it to the first object with an active and enabled component implementing the event's
// interface; every such component on that object receives the event, in component order.
// - Pointer down goes to the first down handler; up goes to the object that received the down (the "press").
// - Click goes to the press when the pointer is released over an object whose click handler is the press, and no
//   drag moved the press elsewhere. An object with a click handler and no down handler is its own press.
// - Begin drag, drag and end drag go to the first drag handler above the pressed widget. When the drag handler is
//   not the press, the press gets its pointer-up as soon as the drag begins and no click follows (a button in a
//   scroll view).
// - Enter goes to the hit widget and each of its ancestors that implements it, exit to the same when the pointer
//   leaves (for touches: at pointer up).
// Handlers run immediately, inside the call that delivers the event (see EventSystem.h).

#include "engine/ui/PointerEventData.h"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

/// Implementing this is what makes an object a drag target (begin and end are optional).
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine
