#pragma once
// Button: runs its click event when tapped while interactable. The content calls of onClick run in order, then the
// listeners added in code.

#include "engine/core/BoundEvent.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button final : public Selectable, public IPointerClickHandler {
    SOAK_COMPONENT(Button)
public:
    BoundEvent onClick;

    /// Runs onClick as a tap would (only while interactable; otherwise nothing happens). Returns whether it ran.
    bool Click();

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace engine
