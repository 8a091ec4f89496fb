#pragma once
// Draggable: a UI handle that follows drags: each drag event moves its object by the drag's screen delta.

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace game {

class Draggable final : public engine::Component, public engine::IDragHandler {
    SOAK_COMPONENT(Draggable)
public:
    void OnDrag(engine::PointerEventData& eventData) override;
};

}  // namespace game
