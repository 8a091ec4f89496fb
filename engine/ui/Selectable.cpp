/*
 * Gates a press on the widget's own flag, its active state and the canvas groups before it selects
 * the object.
 */
#include "engine/ui/Selectable.h"

#include "engine/content/Reflect.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiReflect.h"

namespace engine {

REFLECT_COMPONENT(Selectable, SOAK_FIELD_AS("interactable", interactable_), OPERATIONS(SetInteractable));

bool Selectable::IsInteractable() const {
    return interactable_ && IsActiveAndEnabled() && CanvasGroup::AllowsInteraction(Object());
}

void Selectable::OnPointerDown(PointerEventData& /*eventData*/) {
    // A press on a non-interactable widget leaves the current selection as it was.
    if (IsInteractable()) GetEngine().Module<EventSystem>().SetSelectedObject(&Object());
}

}  // namespace engine
