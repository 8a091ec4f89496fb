#pragma once
// Selectable: the base of widgets the player operates (Button, Toggle, Slider, InputField).
// A selectable reacts to input only while it is interactable: its own flag is on, it is active and enabled, and no
// canvas group above it turns interaction off. A non-interactable widget still takes hits (it hides what is below
// it) but ignores them. Pressing an interactable selectable makes it the event system's selected object.

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Selectable : public Component, public IPointerDownHandler {
    SOAK_COMPONENT(Selectable)
public:
    /// The widget's own flag (content name "interactable").
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }
    /// Own flag, active and enabled, and allowed by every canvas group above.
    bool IsInteractable() const;

    /// Becomes the event system's selected object when interactable.
    void OnPointerDown(PointerEventData& eventData) override;

private:
    bool interactable_ = true;
};

}  // namespace engine
